# Each test's time limit, in seconds, from time-limits.txt: the test's own
# line, or else its label's default (label:none for a test with no label; the
# largest, for one with several). A UCRT test (wine.ucrt.NAME,
# windows.ucrt.NAME) runs its twin's program through the same steps: with no
# line of its own, it takes its twin's. A test learns its limit from
# TEST_TIME_LIMIT, and its waits give up in time to report; each test is also
# told where the helpers are. Included by tests/CMakeLists.txt once every test
# is registered and labelled.
set(limits_file ${CMAKE_CURRENT_SOURCE_DIR}/time-limits.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${limits_file})
file(STRINGS ${limits_file} rows REGEX "^[^#]")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^(label:)?([^ \t:]+)[ \t]+([0-9]+)[ \t]*$")
    message(FATAL_ERROR "${limits_file}: expected \"TEST SECONDS\" or \"label:LABEL SECONDS\", "
                        "observed \"${row}\"")
  endif()
  if(CMAKE_MATCH_1)
    set(default_${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
  else()
    set(limit_${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
  endif()
endforeach()

get_property(all_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS all_tests)
  string(REGEX REPLACE "^(wine|windows)\\.ucrt\\." "\\1." twin ${test})
  get_test_property(${test} LABELS labels)
  if(NOT labels)
    set(labels none)
  endif()
  if(DEFINED limit_${test})
    set(seconds ${limit_${test}})
    set(from ${test})
  elseif(DEFINED limit_${twin})
    set(seconds ${limit_${twin}})
    set(from ${twin})
  else()
    set(seconds 0)
    foreach(label IN LISTS labels)
      if(NOT DEFINED default_${label})
        message(FATAL_ERROR "${limits_file}: expected a line \"label:${label} SECONDS\" "
                            "(the label of ${test}), observed none")
      endif()
      if(default_${label} GREATER seconds)
        set(seconds ${default_${label}})
        set(from label:${label})
      endif()
    endforeach()
  endif()
  # A hang costs at most 5 minutes, but a download's.
  if(seconds LESS 30 OR (seconds GREATER 300 AND NOT "download" IN_LIST labels))
    message(FATAL_ERROR "${limits_file}: ${test}'s limit: expected 30 to 300 s (more only for a "
                        "download), observed ${seconds} s")
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
  # TEST_TIME_LIMIT_FROM: the line the limit comes from, for measure-limits.sh.
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT TEST_TIME_LIMIT=${seconds}
                                                        TEST_TIME_LIMIT_FROM=${from}
                                                        TEST_HELPERS=${test_helpers})
endforeach()
