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
  # NAME.prefix.create and removed by NAME.prefix.remove. Each prefix has its
  # own server, so the tests of different prefixes run side by side.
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
  # run_in_wine_prefix(PREFIX TEST...): the tests run in the Wine prefix PREFIX
  # (add_wine_prefix), one at a time, and find the Windows helpers.
  function(run_in_wine_prefix prefix)
    set_tests_properties(${ARGN} PROPERTIES
                         ENVIRONMENT "WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/${prefix}-prefix;WINDOWS_TEST_HELPERS=${windows_build}"
                         FIXTURES_REQUIRED ${prefix} RESOURCE_LOCK ${prefix})
  endfunction()
  # A shape's tests are named windows.SHAPE.imports, wine.SHAPE.window...; the
  # first shape's with no SHAPE.
  function(shape_infix shape)
    set(infix "")
    if(shape)
      set(infix .${shape})
    endif()
    set(infix ${infix} PARENT_SCOPE)
  endfunction()
  # add_windows_shape_tests(SHAPE BUILD RUNTIME PREFIX [DLLS DLL...]): the .exe
  # in BUILD imports, besides Windows' own DLLs and the one C runtime (msvcrt
  # or ucrt), the DLLs named, found beside it; and its ZIP is unzipped alone
  # and run, in the Wine prefix PREFIX.
  function(add_windows_shape_tests shape build runtime prefix)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "DLLS")
    shape_infix("${shape}")
    add_test(NAME windows${infix}.imports
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/imports_test.sh
                     ${build}/simple-example.exe ${runtime} ${arg_DLLS})
    add_test(NAME wine${infix}.package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/package_test.sh
                                               ${build} ${glfw3_VERSION} ${runtime} ${arg_DLLS})
    run_in_wine_prefix(${prefix} wine${infix}.package)
  endfunction()
  # add_wine_tests(SHAPE BUILD PREFIX NAME...): the Wine tests named
  # (tests/e2e/NAME_test.sh for those of e2e_wine_tests, else
  # tests/wine/NAME_test.sh) run the .exe in BUILD from its build folder, in
  # the Wine prefix PREFIX.
  function(add_wine_tests shape build prefix)
    shape_infix("${shape}")
    set(names "")
    foreach(name IN LISTS ARGN)
      set(folder wine)
      if(name IN_LIST e2e_wine_tests)
        set(folder e2e)
      endif()
      add_test(NAME wine${infix}.${name}
               COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}_test.sh
                       ${build}/simple-example.exe)
      list(APPEND names wine${infix}.${name})
    endforeach()
    run_in_wine_prefix(${prefix} ${names})
  endfunction()
  # The e2e scripts that run under Wine too, and tests/wine/'s own.
  set(wine_tests ${e2e_wine_tests} picture pause acceptance)
  # The first shape's tests are the suite's longest chain: Wine 8 takes 2 s to
  # end each program on an X server with no window manager (its X connection
  # polled until a 2-second timeout, seen with strace), and wine.keys starts the
  # program seven times. So they run in two prefixes, side by side: the package
  # and keys in one, the rest in the other.
  add_wine_prefix(wine)
  add_windows_shape_tests("" ${windows_build} msvcrt wine)
  add_wine_tests("" ${windows_build} wine keys)
  set(second_prefix_tests ${wine_tests})
  list(REMOVE_ITEM second_prefix_tests keys)
  add_wine_prefix(wine.2)
  add_wine_tests("" ${windows_build} wine.2 ${second_prefix_tests})
  # Each other shape in a prefix of its own. acceptance_failures copies this
  # shape's .exe alone, without glfw3.dll.
  set(dll_build ${PROJECT_BINARY_DIR}/windows-dll)
  add_wine_prefix(wine.dll)
  add_windows_shape_tests(dll ${dll_build} msvcrt wine.dll DLLS glfw3.dll)
  add_wine_tests(dll ${dll_build} wine.dll window acceptance_failures)
  if(mingw_ucrt_compiler)
    set(ucrt_build ${PROJECT_BINARY_DIR}/windows-ucrt)
    add_wine_prefix(wine.ucrt)
    add_windows_shape_tests(ucrt ${ucrt_build} ucrt wine.ucrt DLLS glfw3.dll)
    add_wine_tests(ucrt ${ucrt_build} wine.ucrt ${wine_tests})
  endif()
endif()
