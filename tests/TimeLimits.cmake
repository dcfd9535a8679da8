# Each test's time limit, CTest's TIMEOUT in seconds: its own below, else the
# largest of its labels', else 30. Each is at least three times the test's
# slowest run beside two busy loops (HACKING.md#a-flake-or-a-limit). A UCRT
# test (wine.ucrt.NAME, windows.ucrt.NAME) runs its twin's steps and takes its
# twin's. Each test is told its limit as TEST_TIME_LIMIT, so that its waits
# give up first and say why, and where the helpers are (TEST_HELPERS).
# Included by tests/CMakeLists.txt once every test is registered and labelled.
set(label_limit_windows 110)
set(label_limit_desktop 110)
set(label_limit_web 90)
set(limit_scene 290)
set(limit_e2e.keys 80)
set(limit_e2e.memcheck 160)
set(limit_wine.keys 180)
set(limit_desktop.wayland_library 300)
set(limit_configure.visual_studio_path 40)
set(limit_release.refusals 120)

get_property(all_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS all_tests)
  string(REGEX REPLACE "^(wine|windows)\\.ucrt\\." "\\1." twin ${test})
  set(seconds 30)
  if(DEFINED limit_${twin})
    set(seconds ${limit_${twin}})
  else()
    get_test_property(${test} LABELS labels)
    foreach(label IN LISTS labels)
      if(label_limit_${label} GREATER seconds)
        set(seconds ${label_limit_${label}})
      endif()
    endforeach()
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT TEST_TIME_LIMIT=${seconds}
                                                        TEST_HELPERS=${test_helpers})
endforeach()
