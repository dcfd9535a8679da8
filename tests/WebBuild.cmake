# The web page: the program built with Emscripten as a sub-build of this tree
# (its web/ folder), and its tests in headless Chromium, each a script in
# tests/web/ run by Debian's Python (its Selenium). Included by
# tests/CMakeLists.txt.
option(TEST_WEB_BUILD "Build the web page with Emscripten and test it in headless Chromium" OFF)
if(TEST_WEB_BUILD)
  include(ExternalProject)
  set(web_build ${PROJECT_BINARY_DIR}/web)
  ExternalProject_Add(web_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${web_build}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/emscripten.cmake
               -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${web_build}/index.html ${web_build}/simple-example.js
                     ${web_build}/simple-example.wasm
    INSTALL_COMMAND "")

  add_executable(picture_check web/picture_check.cpp)
  target_link_libraries(picture_check PRIVATE turned_triangle project_options)

  # Debian's Python, whatever python3 is first on PATH: it has Debian's
  # Selenium. It writes no bytecode into the source tree.
  set(web_test_python /usr/bin/python3 -B)
  foreach(name page no_webgl)
    add_test(NAME web.${name}
             COMMAND ${web_test_python} ${CMAKE_CURRENT_SOURCE_DIR}/web/${name}_test.py ${web_build})
  endforeach()
  add_test(NAME web.keys COMMAND ${web_test_python} ${CMAKE_CURRENT_SOURCE_DIR}/web/keys_test.py
                                 ${web_build} $<TARGET_FILE:picture_check>)
  # The pictures at one CSS pixel to a device pixel, and on a display that
  # scales the page by two.
  foreach(scale 1 2)
    set(name web.pictures)
    if(scale GREATER 1)
      set(name web.pictures.scaled)
    endif()
    add_test(NAME ${name}
             COMMAND ${web_test_python} ${CMAKE_CURRENT_SOURCE_DIR}/web/pictures_test.py ${web_build}
                     $<TARGET_FILE:picture_check> ${scale})
  endforeach()
endif()
