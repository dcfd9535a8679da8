# Compiler settings for the project's own targets only; dependencies keep theirs.
add_library(project_options INTERFACE)

# MSVC and clang-cl take MSVC's options; GCC and clang++ take GNU ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(msvc_options TRUE)
else()
  set(msvc_options FALSE)
endif()

if(msvc_options)
  target_compile_options(project_options INTERFACE /W4 /permissive-)
else()
  target_compile_options(project_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnull-dereference)
endif()

option(SANITIZE "Build with AddressSanitizer (and UndefinedBehaviorSanitizer where available)"
       OFF)
if(SANITIZE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
    # MSVC has AddressSanitizer only, and links its runtime itself.
    target_compile_options(project_options INTERFACE /fsanitize=address)
  elseif(NOT msvc_options)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    target_compile_options(project_options INTERFACE ${sanitizer_flags})
    target_link_options(project_options INTERFACE ${sanitizer_flags})
  else()
    message(FATAL_ERROR "SANITIZE: no sanitizer set-up for ${CMAKE_CXX_COMPILER_ID} "
                        "with MSVC's options (clang-cl); use MSVC or a GNU-style compiler")
  endif()
endif()

# Reproducible builds: no build paths in the objects, and no link time in a
# Windows executable's header.
if(NOT msvc_options)
  target_compile_options(project_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                                                   -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
if(MINGW)
  target_link_options(project_options INTERFACE -Wl,--no-insert-timestamp)
endif()
