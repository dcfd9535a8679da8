# Cross-compiles for 64-bit Windows with Debian's mingw-w64, whose C runtime
# is msvcrt.dll; a toolchain file that includes this one may name another
# triplet first (mingw-w64-x86_64-ucrt.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

if(NOT mingw_triplet)
  set(mingw_triplet x86_64-w64-mingw32)
endif()
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The prefixes given in CMAKE_PREFIX_PATH hold Windows packages (an installed
# GLFW): searched where they are, not under the root above.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# One self-contained .exe: the C and C++ runtimes are linked in, so it needs
# only the DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
