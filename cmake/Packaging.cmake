# Installation layout and packages: a .deb on Linux, a ZIP on Windows.
include(GNUInstallDirs)

set(PACKAGE_MAINTAINER "simple-example developers <simple-example@localhost>"
    CACHE STRING "Maintainer of the .deb, as \"Name <address>\"")
set(GLFW_LICENSE_FILE "" CACHE FILEPATH
    "GLFW's licence, shipped beside the Windows .exe that links GLFW in")

install(TARGETS simple-example RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  # The package says which GLFW the .exe carries: the version found, unless
  # the build that made GLFW says more.
  if(NOT GLFW_DESCRIPTION)
    set(GLFW_DESCRIPTION "GLFW ${glfw3_VERSION}")
  endif()
  file(CONFIGURE OUTPUT GLFW-VERSION.txt
       CONTENT "simple-example.exe has @GLFW_DESCRIPTION@ linked in.\nGLFW's licence is in GLFW-LICENSE.md.\n"
       @ONLY NEWLINE_STYLE CRLF)
  install(FILES LICENSE ${CMAKE_CURRENT_BINARY_DIR}/GLFW-VERSION.txt
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(GLFW_LICENSE_FILE)
    install(FILES ${GLFW_LICENSE_FILE} DESTINATION ${CMAKE_INSTALL_BINDIR}
            RENAME GLFW-LICENSE.md)
  else()
    message(WARNING "GLFW_LICENSE_FILE is not set: the package will not carry GLFW's licence")
  endif()
else()
  # Debian wants the changelog and the manual page compressed, without names
  # or times in the gzip header. The changelog's entries are signed by the
  # maintainer.
  set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
  configure_file(packaging/changelog.in ${doc_dir}/changelog @ONLY)
  configure_file(packaging/simple-example.1 ${doc_dir}/simple-example.1 COPYONLY)
  foreach(file changelog simple-example.1)
    add_custom_command(OUTPUT ${doc_dir}/${file}.gz COMMAND gzip -9nkf ${doc_dir}/${file}
                       DEPENDS ${doc_dir}/${file} VERBATIM)
  endforeach()
  add_custom_target(compressed-docs ALL
                    DEPENDS ${doc_dir}/changelog.gz ${doc_dir}/simple-example.1.gz)

  set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/simple-example)
  install(FILES packaging/copyright ${doc_dir}/changelog.gz DESTINATION ${package_doc_dir})
  install(FILES ${doc_dir}/simple-example.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES packaging/simple-example.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/simple-example.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()

# The changelog's latest entry names the version being packaged.
file(STRINGS packaging/changelog.in changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^simple-example \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in's latest entry is not for version ${PROJECT_VERSION}: "
                      "${changelog_head}")
endif()

set(CPACK_PACKAGE_NAME simple-example)
set(CPACK_PACKAGE_VENDOR "simple-example developers")
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OpenGL demo: a red, green and blue triangle turning in a window")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_STRIP_FILES ON)
# Checks and time stamps, at packaging time.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake)
set(CPACK_PROJECT_SOURCE_DIR ${PROJECT_SOURCE_DIR})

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
