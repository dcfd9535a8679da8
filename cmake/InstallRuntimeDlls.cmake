# Copies into `destination` every DLL the program imports, directly or through
# another DLL, that Windows does not have. One rule for both places: beside
# the .exe after each build (cmake -Ddestination=DIR -P, see Packaging.cmake)
# and into the package at install time. Set by Packaging.cmake's generated
# settings: program, program_dlls (the DLLs of the libraries it links),
# dll_search_dirs, imports_tool and imports_reader (the program that reads a
# DLL's imports), cross_compiled, scratch (a folder of its own).
if(imports_reader)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL ${imports_tool})
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${imports_reader})
endif()
foreach(dll IN LISTS program_dlls)
  get_filename_component(dir ${dll} DIRECTORY)
  list(APPEND dll_search_dirs ${dir})
endforeach()

# A DLL in the program's own folder would be taken first, so the copies made
# by an earlier build would never be refreshed: the program is read from a
# folder of its own, under a name no one takes for the program.
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
get_filename_component(program_name ${program} NAME)
set(copy ${scratch}/${program_name}.read-for-imports)
file(COPY_FILE ${program} ${copy})

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${copy}
  DIRECTORIES ${dll_search_dirs}
  # Windows' own: its API sets, and what is in its system folder.
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  POST_EXCLUDE_REGEXES "[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\]"
  RESOLVED_DEPENDENCIES_VAR dlls
  UNRESOLVED_DEPENDENCIES_VAR not_found)
# Built on Windows, every DLL it imports is found, Windows' own in its system
# folder. Cross-built, Windows' own DLLs are not here to be found: the ones
# that are not found are taken to be Windows', and the tests that run the
# program under Wine, from its build folder and unzipped, catch one that is not.
if(not_found AND NOT cross_compiled)
  message(FATAL_ERROR "${program} imports DLLs that were not found: ${not_found}")
endif()
foreach(dll IN LISTS dlls)
  file(INSTALL ${dll} DESTINATION ${destination})
endforeach()
