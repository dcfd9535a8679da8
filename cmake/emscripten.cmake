# Toolchain: Debian's Emscripten, with what its emcc needs to run the same way
# on every machine: Debian's Python, Debian's Node.js modules (acorn) whatever
# node is first on PATH, and its cache of system libraries inside the build
# tree, so that a build writes nothing outside it and needs no root (Debian's
# own cache is frozen and holds the headers only).
if(NOT emscripten_cache)
  set(emscripten_cache ${CMAKE_BINARY_DIR}/emscripten-cache)
endif()
# try_compile's projects read this file again, in folders of their own: they
# share the tree's cache rather than build the libraries once more each.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES emscripten_cache)
set(emscripten_environment EM_CACHE=${emscripten_cache} EM_FROZEN_CACHE= EMSDK_PYTHON=/usr/bin/python3
                           NODE_PATH=/usr/share/nodejs)
# For emcc as this configure runs it, and as the build runs it.
foreach(setting IN LISTS emscripten_environment)
  string(REGEX MATCH "^([^=]+)=(.*)$" setting ${setting})
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${emscripten_environment})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${emscripten_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${emscripten_environment})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
