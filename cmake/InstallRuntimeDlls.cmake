# At install time: copies beside the installed program every DLL it imports,
# directly or through another DLL, that Windows does not have. Set by the
# install rule: program, program_dlls (the DLLs of the libraries it links),
# dll_search_dirs, objdump (MinGW's, which reads the imports), cross_compiled.
if(objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${objdump})
endif()
foreach(dll IN LISTS program_dlls)
  get_filename_component(dir ${dll} DIRECTORY)
  list(APPEND dll_search_dirs ${dir})
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${program}
  DIRECTORIES ${dll_search_dirs}
  # Windows' own: its API sets, and what is in its system folder.
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  POST_EXCLUDE_REGEXES "[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\]"
  RESOLVED_DEPENDENCIES_VAR dlls
  UNRESOLVED_DEPENDENCIES_VAR not_found)
# Built on Windows, every DLL it imports is found, Windows' own in its system
# folder. Cross-built, Windows' own DLLs are not here to be found: the ones
# that are not found are taken to be Windows', and the tests that run the
# unzipped package under Wine catch one that is not.
if(not_found AND NOT cross_compiled)
  message(FATAL_ERROR "${program} imports DLLs that were not found: ${not_found}")
endif()
foreach(dll IN LISTS dlls)
  file(INSTALL ${dll} DESTINATION ${CMAKE_INSTALL_PREFIX})
endforeach()
