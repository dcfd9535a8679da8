# A toolchain file that records what vcpkg's, read at the same point
# (project()), would see of VCPKG_VISUAL_STUDIO_PATH: its value or "(unset)",
# a line per read, into the file named by VISUAL_STUDIO_PATH_RECORD.
if(DEFINED ENV{VCPKG_VISUAL_STUDIO_PATH})
  file(APPEND "$ENV{VISUAL_STUDIO_PATH_RECORD}" "$ENV{VCPKG_VISUAL_STUDIO_PATH}\n")
else()
  file(APPEND "$ENV{VISUAL_STUDIO_PATH_RECORD}" "(unset)\n")
endif()
