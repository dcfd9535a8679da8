# Read by CPack before each generator runs: stops a package that would come
# out wrong because a tool is missing.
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
