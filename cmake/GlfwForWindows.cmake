# GLFW for Windows: an installed one, given the standard way (glfw3_DIR,
# CMAKE_PREFIX_PATH, vcpkg's toolchain), static or a DLL; else, in the cross
# build, a static one built from Debian's source.
option(GLFW_FROM_DEBIAN_SOURCE
       "Without an installed GLFW, cross-build one from Debian's source package" ${CMAKE_CROSSCOMPILING})

find_package(glfw3 3.3 CONFIG QUIET)
if(glfw3_FOUND)
  message(STATUS "GLFW for ${CMAKE_SYSTEM_NAME}: ${glfw3_VERSION} from ${glfw3_DIR}")
  # Its licence, where MSYS2's package (LICENSE since 2022, LICENSE.md before)
  # and vcpkg put it.
  foreach(licence ../../../share/licenses/glfw/LICENSE ../../../share/licenses/glfw/LICENSE.md
                  copyright)
    get_filename_component(licence ${glfw3_DIR}/${licence} ABSOLUTE)
    if(NOT GLFW_LICENSE_FILE AND EXISTS ${licence})
      set(GLFW_LICENSE_FILE ${licence})
    endif()
  endforeach()
elseif(CMAKE_CROSSCOMPILING AND GLFW_FROM_DEBIAN_SOURCE)
  include(GlfwFromDebianSource)
else()
  message(FATAL_ERROR
    "GLFW 3.3 or later for Windows was not found (glfw3_DIR: ${glfw3_DIR}). Get it one of these ways:\n"
    "  Visual Studio or VS Code: vcpkg builds it for you with the preset windows-msvc "
    "(cmake --preset windows-msvc in an x64 Native Tools Command Prompt; VCPKG_ROOT names the "
    "vcpkg, Visual Studio's own in its environment)\n"
    "  MSYS2: pacman -S mingw-w64-ucrt-x86_64-glfw in the UCRT64 shell (mingw-w64-x86_64-glfw in "
    "MINGW64; in any shell, $MINGW_PACKAGE_PREFIX-glfw)\n"
    "  an installed or self-built GLFW: -Dglfw3_DIR=<prefix>/lib/cmake/glfw3, or its prefix in "
    "CMAKE_PREFIX_PATH")
endif()
