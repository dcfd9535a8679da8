# Cross-compiles for 64-bit Windows with the mingw-w64 built for the Universal
# C Runtime (ucrtbase.dll, through the api-ms-win-crt-* API sets), as MSYS2's
# UCRT64 and Visual Studio link: Debian 13's g++-mingw-w64-ucrt64.
set(mingw_triplet x86_64-w64-mingw32ucrt)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
