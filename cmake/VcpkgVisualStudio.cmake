# vcpkg takes the Visual Studio whose vswhere path equals VCPKG_VISUAL_STUDIO_PATH:
# VSINSTALLDIR's, without the trailing separator vswhere's paths lack; one set already is kept.
# Each is read only where set: the presets warn of uninitialized variables.
set(visual_studio_path "")
if(DEFINED ENV{VCPKG_VISUAL_STUDIO_PATH})
  set(visual_studio_path "$ENV{VCPKG_VISUAL_STUDIO_PATH}")
endif()
if(visual_studio_path STREQUAL "" AND DEFINED ENV{VSINSTALLDIR})
  string(REGEX REPLACE "[\\/]+$" "" visual_studio_path "$ENV{VSINSTALLDIR}")
  set(ENV{VCPKG_VISUAL_STUDIO_PATH} "${visual_studio_path}")
endif()
