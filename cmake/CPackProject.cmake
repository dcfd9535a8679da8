# Read by CPack before each generator runs: stops a package that would come
# out wrong because a tool is missing, and dates the package's files.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Without these CPack leaves Depends out of the .deb with only a note.
  # Programs count only when they can be run, as in CPack's own search.
  cmake_policy(SET CMP0109 NEW)
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  find_program(file_command file)
  if(NOT dpkg_shlibdeps OR NOT file_command)
    message(FATAL_ERROR "The .deb's Depends come from dpkg-shlibdeps (package dpkg-dev) and "
                        "file (package file); install both: apt-get install dpkg-dev file")
  endif()
endif()

# CPack gives every file in the archive the time in SOURCE_DATE_EPOCH; unless
# the caller chose one, that is the last commit's, so that the same commit
# gives the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_PROJECT_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result ERROR_QUIET)
  if(git_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
