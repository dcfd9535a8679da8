# The Windows builds: the program cross-built with mingw-w64 in each shape
# that the suite tests (GLFW linked in; GLFW as a DLL; the UCRT, where Debian
# has its compiler), as sub-builds of this tree, and their tests under Wine.
# Included by tests/CMakeLists.txt.

# The Windows build, cross-built as a sub-build of this tree and run under
# Wine. It is built with everything else, and rebuilt when sources change.
option(TEST_WINDOWS_BUILD "Cross-build the Windows program with mingw-w64 and test it under Wine"
       OFF)
if(TEST_WINDOWS_BUILD)
  include(ExternalProject)
  set(windows_build ${PROJECT_BINARY_DIR}/windows)
  set(windows_executable ${windows_build}/simple-example.exe)
  ExternalProject_Add(windows_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${windows_build}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
               -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
               -DBUILD_WINDOWS_TEST_HELPERS=ON
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${windows_executable} ${windows_build}/acceptance.exe
                     ${windows_build}/resize_window.exe
    INSTALL_COMMAND "")

  # The shape of MSYS2's GLFW and vcpkg's default triplet: GLFW as a DLL, built
  # with TOOLCHAIN from the source the build above fetched and installed into
  # the build tree's glfw-SHAPE, and the program built against it through glfw3_DIR
  # into its windows-SHAPE, without -static, as a native MinGW build links.
  set(glfw_source ${windows_build}/_deps/glfw-src)
  function(add_windows_dll_shape shape toolchain)
    set(prefix ${PROJECT_BINARY_DIR}/glfw-${shape})
    ExternalProject_Add(glfw_${shape}
      DEPENDS windows_build
      SOURCE_DIR ${glfw_source}
      DOWNLOAD_COMMAND ""
      BINARY_DIR ${PROJECT_BINARY_DIR}/glfw-${shape}-build
      INSTALL_DIR ${prefix}
      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${toolchain}
                 -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
                 -DBUILD_SHARED_LIBS=ON -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF
                 -DGLFW_BUILD_DOCS=OFF
      BUILD_ALWAYS TRUE)
    set(build ${PROJECT_BINARY_DIR}/windows-${shape})
    ExternalProject_Add(windows_${shape}_build
      DEPENDS glfw_${shape}
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${build}
      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${toolchain}
                 -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
                 -DCMAKE_EXE_LINKER_FLAGS= -Dglfw3_DIR=${prefix}/lib/cmake/glfw3
                 -DGLFW_LICENSE_FILE=${glfw_source}/LICENSE.md
      BUILD_ALWAYS TRUE
      BUILD_BYPRODUCTS ${build}/simple-example.exe
      INSTALL_COMMAND "")
  endfunction()
  add_windows_dll_shape(dll ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake)
  # The same in the Universal C Runtime, GLFW included, where Debian has a
  # mingw-w64 built for it.
  find_program(mingw_ucrt_compiler x86_64-w64-mingw32ucrt-g++)
  if(mingw_ucrt_compiler)
    add_windows_dll_shape(ucrt ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64-ucrt.cmake)
  else()
    message(STATUS "Windows build in the UCRT: not tested here, no x86_64-w64-mingw32ucrt-g++ "
                   "(Debian 13's g++-mingw-w64-ucrt64; Debian 12 has none); CI tests it in its "
                   "fresh Debian 13 root")
  endif()

  # add_wine_prefix(NAME): a Wine prefix for the tests that name it as their
  # fixture and lock (they share its server, one at a time), made by
  # NAME.prefix.create and removed by NAME.prefix.remove. Two prefixes' tests
  # run side by side.
  function(add_wine_prefix name)
    set(prefix ${CMAKE_CURRENT_BINARY_DIR}/${name}-prefix)
    foreach(step create remove)
      add_test(NAME ${name}.prefix.${step}
               COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/prefix.sh ${step} ${prefix})
    endforeach()
    set_tests_properties(${name}.prefix.create PROPERTIES FIXTURES_SETUP ${name} RESOURCE_LOCK ${name})
    set_tests_properties(${name}.prefix.remove PROPERTIES FIXTURES_CLEANUP ${name} RESOURCE_LOCK ${name})
  endfunction()
  add_test(NAME windows.missing_glfw
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/missing_glfw_test.sh ${PROJECT_SOURCE_DIR})
  # MSYS2's GLFW: the DLL shape's GLFW, with its licence where MSYS2 puts it.
  add_test(NAME windows.msys2_licence
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/msys2_licence_test.sh ${PROJECT_SOURCE_DIR}
                   ${PROJECT_BINARY_DIR}/glfw-dll)
  add_test(NAME windows.resources COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/resources_test.sh
                                          ${windows_executable} ${PROJECT_VERSION})
  # add_windows_shape_tests(SHAPE BUILD RUNTIME PREFIX WINE_TESTS NAME... [DLLS DLL...]): the
  # .exe in BUILD imports, besides Windows' own DLLs and the one C runtime
  # (msvcrt or ucrt), the DLLs named, found beside it; the Wine tests named
  # (tests/e2e/NAME_test.sh for those of e2e_wine_tests, else
  # tests/wine/NAME_test.sh) run it from its build folder, and its ZIP is
  # unzipped alone and run, in the Wine prefix PREFIX (add_wine_prefix). The
  # tests are named windows.SHAPE.imports, wine.SHAPE.window...; the first
  # shape's with no SHAPE.
  function(add_windows_shape_tests shape build runtime prefix)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "WINE_TESTS;DLLS")
    set(infix "")
    if(shape)
      set(infix .${shape})
    endif()
    add_test(NAME windows${infix}.imports
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/imports_test.sh
                     ${build}/simple-example.exe ${runtime} ${arg_DLLS})
    set(wine_names wine${infix}.package)
    add_test(NAME wine${infix}.package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/package_test.sh
                                               ${build} ${glfw3_VERSION} ${runtime} ${arg_DLLS})
    foreach(name IN LISTS arg_WINE_TESTS)
      set(folder wine)
      if(name IN_LIST e2e_wine_tests)
        set(folder e2e)
      endif()
      add_test(NAME wine${infix}.${name}
               COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}_test.sh
                       ${build}/simple-example.exe)
      list(APPEND wine_names wine${infix}.${name})
    endforeach()
    set_tests_properties(${wine_names} PROPERTIES
                         ENVIRONMENT "WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/${prefix}-prefix;WINDOWS_TEST_HELPERS=${windows_build}"
                         FIXTURES_REQUIRED ${prefix} RESOURCE_LOCK ${prefix})
  endfunction()
  # The e2e scripts that run under Wine too, and tests/wine/'s own.
  set(wine_tests ${e2e_wine_tests} picture pause acceptance)
  add_wine_prefix(wine)
  add_windows_shape_tests("" ${windows_build} msvcrt wine WINE_TESTS ${wine_tests})
  # acceptance_failures copies this shape's .exe alone, without glfw3.dll.
  add_windows_shape_tests(dll ${PROJECT_BINARY_DIR}/windows-dll msvcrt wine
                          WINE_TESTS window acceptance_failures DLLS glfw3.dll)
  if(mingw_ucrt_compiler)
    # In a prefix of its own, so that its tests run beside the first shape's.
    add_wine_prefix(wine.ucrt)
    add_windows_shape_tests(ucrt ${PROJECT_BINARY_DIR}/windows-ucrt ucrt wine.ucrt
                            WINE_TESTS ${wine_tests} DLLS glfw3.dll)
  endif()
endif()
