# Installation layout and packages: a .deb on Linux, a ZIP on Windows.
include(GNUInstallDirs)

install(TARGETS simple-example RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  # GLFW is linked into the .exe; its licence travels with it.
  install(FILES ${glfw_root}/src/LICENSE.md DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME GLFW-LICENSE.md)
else()
  install(FILES packaging/simple-example.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/simple-example.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()

set(CPACK_PACKAGE_NAME simple-example)
set(CPACK_PACKAGE_VENDOR "simple-example developers")
set(CPACK_PACKAGE_CONTACT "simple-example developers <simple-example@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A small interactive OpenGL demo: a console program that opens one 800 x 600 window and "
    "turns a red, green and blue triangle one degree per frame until Escape or the window's "
    "close button ends it.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME simple-example-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # Dependencies come from the binary's own shared libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
