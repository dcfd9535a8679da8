# GLFW for the cross target: a static library built in this tree from Debian's
# signed source package, which is fetched once per build tree.
include(FetchContent)
# SYSTEM: its headers are not ours to warn about. It comes first, as the
# download command takes every argument after it.
FetchContent_Declare(glfw SYSTEM
  DOWNLOAD_COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-glfw-source.sh <SOURCE_DIR>)
if(NOT EXISTS ${FETCHCONTENT_BASE_DIR}/glfw-src/CMakeLists.txt)
  message(STATUS "GLFW for ${CMAKE_SYSTEM_NAME}: fetching Debian's source package (once per "
                 "build tree)")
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
file(STRINGS ${glfw_SOURCE_DIR}/DEBIAN-VERSION glfw_debian_version LIMIT_COUNT 1)
string(REGEX REPLACE "-[^-]*$" "" glfw_upstream_version "${glfw_debian_version}")
string(CONCAT GLFW_DESCRIPTION "GLFW ${glfw_upstream_version} (built from Debian's source package "
                               "glfw3 ${glfw_debian_version})")
