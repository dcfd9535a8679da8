# Builds GLFW as a static library for the cross target from Debian's source
# package, once per build tree, and points find_package at it.
set(glfw_root ${CMAKE_BINARY_DIR}/_deps/glfw)
set(glfw_config ${glfw_root}/install/lib/cmake/glfw3/glfw3Config.cmake)

function(glfw_step description)
  message(STATUS "GLFW for ${CMAKE_SYSTEM_NAME}: ${description}")
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "GLFW for ${CMAKE_SYSTEM_NAME}: ${description} failed:\n${output}")
  endif()
endfunction()

if(NOT EXISTS ${glfw_config})
  message(STATUS "GLFW for ${CMAKE_SYSTEM_NAME}: built once per build tree from Debian's source "
                 "package (about 30 s)")
  if(NOT EXISTS ${glfw_root}/src/CMakeLists.txt)
    glfw_step("fetching the source" ${CMAKE_CURRENT_LIST_DIR}/fetch-glfw-source.sh
              ${glfw_root}/src)
  endif()
  glfw_step("configuring"
    ${CMAKE_COMMAND} -S ${glfw_root}/src -B ${glfw_root}/build -G ${CMAKE_GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${glfw_root}/install -DBUILD_SHARED_LIBS=OFF
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=${glfw_root}/="
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF)
  glfw_step("building" ${CMAKE_COMMAND} --build ${glfw_root}/build --parallel)
  glfw_step("installing" ${CMAKE_COMMAND} --install ${glfw_root}/build)
endif()

set(glfw3_DIR ${glfw_root}/install/lib/cmake/glfw3 CACHE PATH "GLFW's package configuration" FORCE)
set(GLFW_LICENSE_FILE ${glfw_root}/src/LICENSE.md CACHE FILEPATH "GLFW's licence" FORCE)
