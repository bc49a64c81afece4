# `cmake --install`: the program with its window, network and PDF modules in a folder of
# their own (the program loads the modules from its own folder), a link to it on the command
# path, the desktop entry with the statement types it opens, those types the shared MIME
# database lacks, and the icon in the sizes of the freedesktop icon theme.
include(GNUInstallDirs)

set(_programDir ${CMAKE_INSTALL_LIBDIR}/tallyvane)
install(TARGETS tallyvane RUNTIME DESTINATION ${_programDir})
install(TARGETS tallyvane_window tallyvane_http tallyvane_recalc tallyvane_pdfchar tallyvane_pdfblock LIBRARY DESTINATION ${_programDir})

# The link is relative, so the installed tree can be moved or packaged.
file(RELATIVE_PATH _linkTarget /root/${CMAKE_INSTALL_BINDIR} /root/${_programDir}/tallyvane)
install(CODE "
  set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${_bin}\")
  file(CREATE_LINK \"${_linkTarget}\" \"\${_bin}/tallyvane\" SYMBOLIC)
  message(STATUS \"Installing: \${_bin}/tallyvane -> ${_linkTarget}\")
")

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tallyvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tallyvane-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tallyvane.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tallyvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tallyvane-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME tallyvane.png)
endforeach()
