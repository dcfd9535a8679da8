# CPack's configuration for a package preset: its build tree's, or, when that
# tree has not been configured, an error that says what to build first.
set(build_dir "$ENV{PACKAGE_BUILD_DIR}")
set(configure_preset "$ENV{PACKAGE_CONFIGURE_PRESET}")
if(NOT EXISTS "${build_dir}/CPackConfig.cmake")
  message(FATAL_ERROR "There is no build in ${build_dir} to package yet. Build it first:\n"
                      "  cmake --preset ${configure_preset} && "
                      "cmake --build --preset ${configure_preset}")
endif()
include("${build_dir}/CPackConfig.cmake")
