# Installation layout and packages: a .deb on Linux, a ZIP on Windows.
include(GNUInstallDirs)

set(PACKAGE_MAINTAINER "simple-example developers <simple-example@localhost>"
    CACHE STRING "Maintainer of the .deb, as \"Name <address>\"")
set(GLFW_LICENSE_FILE "" CACHE FILEPATH
    "GLFW's licence, shipped beside the Windows .exe")

if(WIN32 OR EMSCRIPTEN)
  # Unzipped, the package is one folder with the program and everything it
  # needs side by side: Windows looks for a program's DLLs in its own folder,
  # a page loads its script from beside it, and a bin/ folder is a Unix
  # prefix's, not a Windows program's or a page's.
  set(program_dir .)
else()
  set(program_dir ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS simple-example RUNTIME DESTINATION ${program_dir})

if(EMSCRIPTEN)
  # The page, its script and the program's WebAssembly, side by side as any
  # static web server serves them.
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/index.html
                $<TARGET_FILE_DIR:simple-example>/simple-example.wasm LICENSE
          DESTINATION ${program_dir})
elseif(WIN32)
  # Every DLL that the .exe imports and Windows does not have goes beside it.
  # They are looked for where the build found them: beside the libraries it
  # links (a GLFW DLL), and in the compiler's folders (a MinGW build that
  # imports the compiler's runtime).
  set(dll_search_dirs)
  if(MINGW)
    get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    list(APPEND dll_search_dirs ${compiler_dir})
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                      OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(IS_ABSOLUTE "${runtime_path}")
        get_filename_component(runtime_dir ${runtime_path} DIRECTORY)
        list(APPEND dll_search_dirs ${runtime_dir})
      endif()
    endforeach()
  endif()
  # What reads a DLL's imports: MinGW's objdump, or MSVC's dumpbin, which sits
  # beside the compiler and is on PATH only in a Developer Command Prompt.
  set(imports_tool "")
  set(imports_reader "")
  if(MINGW)
    set(imports_tool objdump)
    set(imports_reader ${CMAKE_OBJDUMP})
  elseif(MSVC)
    get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    find_program(DUMPBIN dumpbin HINTS ${compiler_dir})
    set(imports_tool dumpbin)
    set(imports_reader ${DUMPBIN})
  endif()
  # The rule's settings, written once for both places it runs: after each
  # build, beside the .exe, and at install time, into the package.
  set(runtime_dlls ${CMAKE_CURRENT_BINARY_DIR}/runtime-dlls-$<CONFIG>.cmake)
  file(GENERATE OUTPUT ${runtime_dlls} CONTENT "set(program \"$<TARGET_FILE:simple-example>\")
set(program_dlls \"$<TARGET_RUNTIME_DLLS:simple-example>\")
set(dll_search_dirs \"${dll_search_dirs}\")
set(imports_tool \"${imports_tool}\")
set(imports_reader \"${imports_reader}\")
set(cross_compiled \"${CMAKE_CROSSCOMPILING}\")
set(scratch \"${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/runtime-dlls-$<CONFIG>\")
include(\"${CMAKE_CURRENT_LIST_DIR}/InstallRuntimeDlls.cmake\")
")
  add_custom_command(TARGET simple-example POST_BUILD
    COMMAND ${CMAKE_COMMAND} -Ddestination=$<TARGET_FILE_DIR:simple-example>
            -DCMAKE_INSTALL_MESSAGE=LAZY -P ${runtime_dlls}
    VERBATIM)
  install(CODE "set(destination \"\${CMAKE_INSTALL_PREFIX}\")
    include(\"${runtime_dlls}\")")
  if(MSVC AND NOT CMAKE_MSVC_RUNTIME_LIBRARY MATCHES "^MultiThreaded(\\$<\\$<CONFIG:Debug>:Debug>)?$")
    # Built against MSVC's runtime DLLs: they go in the package too.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${program_dir})
    include(InstallRequiredSystemLibraries)
  endif()

  # The package says which GLFW the .exe uses: linked in, or a DLL beside it.
  # The version is the one found, unless the build that made GLFW says more.
  if(NOT GLFW_DESCRIPTION)
    set(GLFW_DESCRIPTION "GLFW ${glfw3_VERSION}")
  endif()
  get_target_property(glfw_type glfw TYPE)
  if(glfw_type STREQUAL "SHARED_LIBRARY")
    set(glfw_use "uses ${GLFW_DESCRIPTION} from $<TARGET_FILE_NAME:glfw>, beside it")
  else()
    set(glfw_use "has ${GLFW_DESCRIPTION} linked in")
  endif()
  # It names the licence's file only when the package carries one.
  set(glfw_licence "")
  if(GLFW_LICENSE_FILE)
    set(glfw_licence "GLFW's licence is in GLFW-LICENSE.md.\n")
    install(FILES ${GLFW_LICENSE_FILE} DESTINATION ${program_dir} RENAME GLFW-LICENSE.md)
  else()
    message(WARNING "GLFW_LICENSE_FILE is not set: the package will not carry GLFW's licence")
  endif()
  file(GENERATE OUTPUT GLFW-VERSION.txt CONTENT "simple-example.exe ${glfw_use}.\n${glfw_licence}"
       NEWLINE_STYLE CRLF)
  install(FILES LICENSE ${CMAKE_CURRENT_BINARY_DIR}/GLFW-VERSION.txt DESTINATION ${program_dir})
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
# A web build's files are no objects to strip: emcc has made the .wasm small.
if(NOT EMSCRIPTEN)
  set(CPACK_STRIP_FILES ON)
endif()
# Checks and time stamps, at packaging time.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake)
set(CPACK_PROJECT_SOURCE_DIR ${PROJECT_SOURCE_DIR})

if(WIN32 OR EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  if(EMSCRIPTEN)
    set(CPACK_PACKAGE_FILE_NAME simple-example-${PROJECT_VERSION}-web)
  else()
    set(CPACK_PACKAGE_FILE_NAME simple-example-${PROJECT_VERSION}-windows-x86_64)
  endif()
  # One top folder named like the ZIP: unzipped beside others, it stays apart.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # Dependencies come from the binary's own shared libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
