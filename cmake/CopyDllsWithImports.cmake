# Copies DLLs into a folder with every DLL they import, directly or through
# another, that Windows lacks, each found from the imports in dll_search_dirs
# as the program's own are (InstallRuntimeDlls.cmake), never through PATH:
# how Mesa's opengl32.dll goes beside a program.
# Usage: cmake -D "libraries=A.dll;B.dll" -D dll_search_dirs=DIRS -D destination=DIR
#          -D scratch=DIR -P cmake/CopyDllsWithImports.cmake
foreach(program IN LISTS libraries)
  file(INSTALL ${program} DESTINATION ${destination})
  include(${CMAKE_CURRENT_LIST_DIR}/InstallRuntimeDlls.cmake)
endforeach()
