# Says which vcpkg a configured tree took, the root of its CMAKE_TOOLCHAIN_FILE,
# and that vcpkg's version; fails unless it is the expected root.
# Usage: cmake -D build=TREE -D expected=VCPKG_ROOT -P cmake/CheckVcpkgRoot.cmake
file(STRINGS "${build}/CMakeCache.txt" toolchain REGEX "^CMAKE_TOOLCHAIN_FILE:")
string(REGEX REPLACE "^[^=]*=" "" toolchain "${toolchain}")
# Visual Studio's VCPKG_ROOT ends in a backslash, so the preset's path may hold
# mixed or doubled separators.
cmake_path(SET toolchain NORMALIZE "${toolchain}")
if(NOT toolchain MATCHES "^(.+)/scripts/buildsystems/vcpkg\\.cmake$")
  message(FATAL_ERROR "${build}: expected vcpkg's toolchain as CMAKE_TOOLCHAIN_FILE, observed \"${toolchain}\"")
endif()
set(root "${CMAKE_MATCH_1}")
cmake_path(SET expected NORMALIZE "${expected}")
string(REGEX REPLACE "(.)/+$" "\\1" expected "${expected}")

set(vcpkg "${root}/vcpkg")
if(CMAKE_HOST_WIN32)
  string(APPEND vcpkg ".exe")
endif()
execute_process(COMMAND "${vcpkg}" version OUTPUT_VARIABLE version RESULT_VARIABLE status)
string(REGEX MATCH "^[^\n]*" version "${version}")
message("vcpkg: ${root}: ${version}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "\"${vcpkg}\" version: expected status 0, observed ${status}")
endif()
# Windows' paths ignore case: C:/Program Files is c:/program files.
set(compared_root "${root}")
set(compared_expected "${expected}")
if(CMAKE_HOST_WIN32)
  string(TOLOWER "${compared_root}" compared_root)
  string(TOLOWER "${compared_expected}" compared_expected)
endif()
if(NOT compared_root STREQUAL compared_expected)
  message(FATAL_ERROR "${build}: expected vcpkg at ${expected}, observed ${root}")
endif()
