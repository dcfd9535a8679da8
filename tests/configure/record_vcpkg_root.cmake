# Stands in for vcpkg's toolchain at <root>/scripts/buildsystems/vcpkg.cmake:
# appends <root>, the vcpkg that configuring took, to the file named by
# VCPKG_ROOT_RECORD, and stops there, before the preset's compiler (cl) is looked for.
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
file(APPEND "$ENV{VCPKG_ROOT_RECORD}" "${root}\n")
message(FATAL_ERROR "vcpkg's toolchain read from ${root}, recorded; stopping here")
