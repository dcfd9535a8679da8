# Time limits, in seconds, each beside its measured basis in time-limits.txt
# (its header gives the rule and the format). A test learns its limit from
# TEST_TIME_LIMIT, and its waits give up in time to report; each test is also
# told where the helpers are. A row may name a test registered only elsewhere.
# Included by tests/CMakeLists.txt once every test is registered: configuring
# stops at a test without a limit.
set(limits_file ${CMAKE_CURRENT_SOURCE_DIR}/time-limits.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${limits_file})
file(STRINGS ${limits_file} rows REGEX "^[^#]")
# test, limit, slowest run (s), load (N or N-M), date (YYYY-MM-DD), commit
set(gap "[ \t]+")
set(hex "[0-9a-f]")
set(row_with_basis "^[^ \t]+${gap}[0-9]+${gap}[0-9]+(\\.[0-9]+)?${gap}[0-9.]+(-[0-9.]+)?${gap}"
                   "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]${gap}${hex}${hex}${hex}${hex}${hex}${hex}${hex}+[ \t]*$")
string(CONCAT row_with_basis ${row_with_basis})
foreach(row IN LISTS rows)
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(GET fields 0 name)
  if(NOT row MATCHES "${row_with_basis}")
    message(FATAL_ERROR "${limits_file}: the row of ${name} has no basis: expected "
                        "test, limit, slowest run, load, date, commit; observed \"${row}\"")
  endif()
  list(GET fields 1 seconds)
  # The UCRT shape's tests run the same program through the same Wine steps as
  # the first shape's, and take their rows.
  string(REGEX REPLACE "^(wine|windows)\\.([a-z_]+)$" "\\1.ucrt.\\2" ucrt_name ${name})
  set(tests ${name} ${ucrt_name})
  list(REMOVE_DUPLICATES tests)
  foreach(test IN LISTS tests)
    if(TEST ${test})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT TEST_TIME_LIMIT=${seconds}
                                                            TEST_HELPERS=${test_helpers})
    endif()
  endforeach()
endforeach()

get_property(all_tests DIRECTORY PROPERTY TESTS)
foreach(name IN LISTS all_tests)
  get_test_property(${name} TIMEOUT seconds)
  if(NOT seconds)
    message(FATAL_ERROR "Test ${name} has no time limit: add its row to ${limits_file}")
  endif()
endforeach()
