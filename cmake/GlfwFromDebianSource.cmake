# GLFW for the cross target: a static library built in this tree from Debian's
# signed source package, which is fetched once per build tree.
include(FetchContent)

# The version the Linux build uses, so that both programs carry the same GLFW:
# the installed libglfw3-dev's source, unless GLFW_DEBIAN_VERSION (in the
# environment) names another.
set(glfw_debian_version $ENV{GLFW_DEBIAN_VERSION})
if(NOT glfw_debian_version)
  execute_process(COMMAND dpkg-query -W -f=\${source:Version}\n libglfw3-dev
                  OUTPUT_VARIABLE glfw_debian_version ERROR_QUIET)
  # One line per architecture installed; they share the version.
  string(REGEX MATCH "^[^\n]*" glfw_debian_version "${glfw_debian_version}")
  # An upgrade of the Linux build's GLFW configures this build again.
  if(EXISTS /var/lib/dpkg/status)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)
  endif()
endif()
if(NOT glfw_debian_version)
  message(FATAL_ERROR "GLFW for ${CMAKE_SYSTEM_NAME}: the Linux build's version is unknown: install "
                      "libglfw3-dev, or set GLFW_DEBIAN_VERSION in the environment")
endif()
# A source fetched for another version is fetched again.
set(glfw_fetched ${FETCHCONTENT_BASE_DIR}/glfw-src/DEBIAN-VERSION)
if(EXISTS ${FETCHCONTENT_BASE_DIR}/glfw-src)
  set(fetched_version "")
  if(EXISTS ${glfw_fetched})
    file(STRINGS ${glfw_fetched} fetched_version LIMIT_COUNT 1)
  endif()
  if(NOT fetched_version STREQUAL glfw_debian_version)
    file(REMOVE_RECURSE ${FETCHCONTENT_BASE_DIR}/glfw-src ${FETCHCONTENT_BASE_DIR}/glfw-subbuild
         ${FETCHCONTENT_BASE_DIR}/glfw-build)
  endif()
endif()

# SYSTEM: its headers are not ours to warn about. It comes first, as the
# download command takes every argument after it.
FetchContent_Declare(glfw SYSTEM
  DOWNLOAD_COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-glfw-source.sh <SOURCE_DIR> ${glfw_debian_version})
if(NOT EXISTS ${FETCHCONTENT_BASE_DIR}/glfw-src/CMakeLists.txt)
  message(STATUS "GLFW for ${CMAKE_SYSTEM_NAME}: fetching Debian's source package glfw3 "
                 "${glfw_debian_version} (once per build tree)")
endif()

# The library only: the source holds no examples, tests or documentation, and
# nothing of GLFW's belongs in the package.
set(GLFW_BUILD_EXAMPLES OFF)
set(GLFW_BUILD_TESTS OFF)
set(GLFW_BUILD_DOCS OFF)
set(GLFW_INSTALL OFF)
set(BUILD_SHARED_LIBS OFF)
FetchContent_MakeAvailable(glfw)

# A newer compiler's warning in GLFW must not stop the build, and its build
# paths stay out of the library.
set_target_properties(glfw PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(glfw PRIVATE -ffile-prefix-map=${glfw_SOURCE_DIR}/=
                                    -ffile-prefix-map=${glfw_BINARY_DIR}/=)

set(GLFW_LICENSE_FILE ${glfw_SOURCE_DIR}/LICENSE.md)
# Which GLFW the .exe carries, said in its package.
# Its version as GLFW's own project gives it (3.4.0), as an installed GLFW's
# package does.
get_directory_property(glfw_version DIRECTORY ${glfw_SOURCE_DIR} DEFINITION GLFW_VERSION)
string(CONCAT GLFW_DESCRIPTION "GLFW ${glfw_version} (built from Debian's source package "
                               "glfw3 ${glfw_debian_version})")
