# Language level, warnings, floating-point rules, and the compiler cache and linker when they are present.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Placements, roundings and cache keys depend on the last bit, so no multiply-add is ever fused.
add_compile_options(-ffp-contract=off -fno-semantic-interposition)
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 raises these inside std::string, std::vector and std::optional on correct code.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                      -Wno-stringop-overread)
  # GCC 12 gives an empty cold part of a function an unwind entry of no length at the start of the next function's,
  # and the unwinder may find that one and abort instead of unwinding: an exception thrown there ends the program.
  # Functions are therefore not split into hot and cold parts.
  add_compile_options(-fno-reorder-blocks-and-partition)
endif()
if(MORVEL_WERROR)
  add_compile_options(-Werror)
endif()

if(MORVEL_LIBFUZZER)
  # Coverage for libFuzzer everywhere; only the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
if(MORVEL_SANITIZE)
  add_compile_options(-fsanitize=${MORVEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${MORVEL_SANITIZE})
elseif(LINUX)
  # A library that calls another without naming it fails here, and not when a customer loads it.
  add_link_options(LINKER:--no-undefined LINKER:--as-needed)
endif()

find_program(MORVEL_CCACHE ccache)
if(MORVEL_CCACHE AND UNIX AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # With a base directory every checkout of the project hits the same cache entries.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${MORVEL_CCACHE})
endif()

find_program(MORVEL_MOLD mold)
if(MORVEL_MOLD AND LINUX)
  add_link_options(-fuse-ld=mold)
endif()
