# Every library is the sources of its folder tree, so adding a file needs no edit here.
# EXCLUDE names sub-folders (relative to DIR) that belong to other targets.
function(tallyvane_library NAME DIR)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "^${DIR}/${_ex}/")
  endforeach()
  list(FILTER _srcs INCLUDE REGEX ".*")
  set(_cpp ${_srcs})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # A subsystem whose code has not arrived yet still gives a library to link.
    set(_empty ${PROJECT_BINARY_DIR}/generated/empty_${NAME}.cpp)
    file(WRITE ${_empty} "")
    list(APPEND _srcs ${_empty})
  endif()
  add_library(${NAME} STATIC ${_srcs})
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${NAME} PUBLIC ${ARG_PUBLIC_LIBS})
endfunction()

# One test program per folder tree under tests/, discovered by ctest. TIMEOUT (seconds)
# replaces ctest's default hang guard for programs whose tests run long by nature; those
# tests also start first, so the short ones run beside them.
function(tallyvane_tests NAME DIR)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${NAME} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} tests_support GTest::gtest GTest::gmock)
  target_compile_definitions(${NAME} PRIVATE TALLYVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests")
  set(_timeout)
  if(ARG_TIMEOUT)
    set(_timeout TIMEOUT ${ARG_TIMEOUT} COST ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${_timeout})
endfunction()

# Links TARGET with the static archive of a pkg-config package (found by PREFIX, as
# pkg_check_modules names it) where the system has one, else with the shared library.
# From the archive only the objects the program calls come in, and the dynamic linker has
# one library fewer to map and relocate at every start, which a one-row conversion pays in
# full; the libraries linked this way serve rare roads (encrypted workbooks, update
# signatures).
function(tallyvane_link_archive TARGET SCOPE PREFIX NAME)
  find_library(_archive NAMES lib${NAME}.a HINTS ${${PREFIX}_LIBRARY_DIRS} NO_CACHE)
  if(_archive)
    target_include_directories(${TARGET} ${SCOPE} ${${PREFIX}_INCLUDE_DIRS})
    target_link_libraries(${TARGET} ${SCOPE} ${_archive} ${${PREFIX}_STATIC_LDFLAGS_OTHER})
  else()
    target_link_libraries(${TARGET} ${SCOPE} PkgConfig::${PREFIX})
  endif()
endfunction()
