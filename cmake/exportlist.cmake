# Writes the dynamic list of the program's exports: every symbol the modules it loads name,
# whether they use it or carry a copy of their own (an inline function's static, a template's
# type information), so they bind to the program's copy as they would to a program that
# exported everything. The rest of the program's thousands of functions stay out of its
# dynamic symbol table, which the loader maps and searches at every start.
#
# cmake -DNM=nm -DOUTPUT=file -DMODULES="a.so;b.so" -P exportlist.cmake
set(_symbols)
foreach(_module IN LISTS MODULES)
  execute_process(COMMAND ${NM} -D --format=posix ${_module} OUTPUT_VARIABLE _out RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "cannot read the symbols of ${_module}")
  endif()
  string(REPLACE "\n" ";" _lines "${_out}")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ @]+)")
      list(APPEND _symbols "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _symbols)
list(SORT _symbols)
set(_text "{\n")
foreach(_symbol IN LISTS _symbols)
  string(APPEND _text "  \"${_symbol}\";\n")
endforeach()
string(APPEND _text "};\n")
# An unchanged list leaves the file as it was, so the program is not linked again for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} _old)
  if(_old STREQUAL _text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${_text}")
