# Compiler settings for the project's own targets only; dependencies keep theirs.
add_library(project_options INTERFACE)

target_compile_options(project_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                 -Wsign-conversion -Wold-style-cast -Wnull-dereference>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)

option(WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(WARNINGS_AS_ERRORS)
  target_compile_options(project_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror> $<$<CXX_COMPILER_ID:MSVC>:/WX>)
endif()

option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  target_compile_options(project_options INTERFACE ${sanitizer_flags})
  target_link_options(project_options INTERFACE ${sanitizer_flags})
endif()

# Reproducible builds: no build paths in the objects, and no link time in a
# Windows executable's header.
target_compile_options(project_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                                 -ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)
if(MINGW)
  target_link_options(project_options INTERFACE -Wl,--no-insert-timestamp)
endif()
