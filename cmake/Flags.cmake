# Compiler flags shared by every target.
#
# The filter arithmetic is fixed to the last bit, so the compiler must neither
# fuse multiplies and adds nor reorder floating-point expressions: no
# -ffast-math, -ffp-contract=off, and the baseline x86-64 instruction set so
# the module runs on any host's processor (faster paths are picked at run time).
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -ffp-contract=off -fno-fast-math
)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  add_compile_options(-march=x86-64 -mtune=generic)
endif()
if(ZV_WERROR)
  add_compile_options(-Werror)
endif()

if(ZV_SANITIZE)
  add_compile_options(-fsanitize=${ZV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ZV_SANITIZE})
endif()

# The fuzz flavour: every library carries libFuzzer's coverage counters; only
# the harness executables link the fuzzer's main (tests/fuzz).
if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (tools/build.sh fuzz)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

message(STATUS "Build type: ${CMAKE_BUILD_TYPE}")
message(STATUS "C++ flags: ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}}")
get_directory_property(_zv_opts COMPILE_OPTIONS)
message(STATUS "Common compile options: ${_zv_opts}")
message(STATUS "Sanitizers: ${ZV_SANITIZE}")
