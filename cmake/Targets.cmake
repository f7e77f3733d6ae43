# How a folder declares a library, a program or a test fixture. Sources, tests and benchmarks are found by place.

include(GoogleTest)

# The build tree has the shape of an installation: programs and their data in bin, libraries in lib.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
if(APPLE)
  set(CMAKE_INSTALL_RPATH @loader_path/../lib)
else()
  set(CMAKE_INSTALL_RPATH $ORIGIN/../lib)
endif()

# Adds every folder below `root` that has a CMakeLists.txt.
function(morvel_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# The source files below `folder`, without those written for another operating system.
function(_morvel_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32(_test)?\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Makes `<name>_test`, `<name>_bench` and `<name>_fuzz` from the folders of tests/, bench/ and fuzz/ that mirror the
# current one.
function(_morvel_checks name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;RUNS")
  if(NOT MORVEL_TESTS)
    return()
  endif()
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE place)
  string(REGEX REPLACE "^src/" "" place ${place})

  _morvel_sources(tests ${PROJECT_SOURCE_DIR}/tests/${place})
  if(tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${arg_LINKS} test_main)
    # Tests spend their time in the libraries; optimising the assertions would only double the build.
    target_compile_options(${name}_test PRIVATE -O0)
    set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_dependencies(${name}_test data ${arg_RUNS})
    gtest_discover_tests(${name}_test TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES LABELS ${name})
  endif()

  _morvel_tool(${name}_bench bench/${place} bench_main benchmarks LINKS ${arg_LINKS} RUNS ${arg_RUNS})
  set(fuzz_driver fuzz_main)
  if(MORVEL_LIBFUZZER)
    # libFuzzer brings its own main and calls the initialiser only if it finds it, so that is linked whatever asks.
    set(fuzz_driver $<LINK_LIBRARY:WHOLE_ARCHIVE,test_fuzz> -fsanitize=fuzzer)
  endif()
  _morvel_tool(${name}_fuzz fuzz/${place} "${fuzz_driver}" fuzzers LINKS ${arg_LINKS} RUNS ${arg_RUNS})
endfunction()

# Makes `target` from the sources below `folder`, if there are any, with its entry point `main`. It is built only as
# part of `group`, and lands in the folder of that name.
function(_morvel_tool target folder main group)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "LINKS;RUNS")
  _morvel_sources(sources ${PROJECT_SOURCE_DIR}/${folder})
  if(sources)
    add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} ${main})
    if(group STREQUAL "benchmarks" AND NOT APPLE AND NOT WIN32 AND NOT MORVEL_SANITIZE)
      # The fixture builders are not optimised. Their copies of inline functions (string and vector members, the
      # records' constructors and destructors) would otherwise be exported and taken by the libraries in place of
      # their own, so that a benchmark would time the libraries partly unoptimised. A sanitizer's runtime may come as
      # an archive that must stay exported, so that build keeps the default.
      target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${group})
    add_dependencies(${target} data ${arg_RUNS})
    add_dependencies(${group} ${target})
  endif()
endfunction()

# Declares the current folder as a shared library, with its tests and benchmarks.
#   PUBLIC      libraries whose types appear in its headers
#   PRIVATE     libraries that only its sources use
#   RUNS        our programs that it starts as child processes
#   TEST_LINKS  what its tests and benchmarks link beyond the library and the two lists above
#   TEST_RUNS   our programs that its tests and benchmarks start
function(morvel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE;RUNS;TEST_LINKS;TEST_RUNS")
  _morvel_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(headers $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src> $<INSTALL_INTERFACE:include/morvel>)
  if(sources)
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC ${headers})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME morvel_${name} WINDOWS_EXPORT_ALL_SYMBOLS ON)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${headers})
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
  endif()
  if(arg_RUNS)
    add_dependencies(${name} ${arg_RUNS})
  endif()
  install(TARGETS ${name} EXPORT Morvel RUNTIME DESTINATION bin LIBRARY DESTINATION lib ARCHIVE DESTINATION lib)
  _morvel_checks(${name} LINKS ${name} ${arg_PRIVATE} ${arg_TEST_LINKS} RUNS ${arg_TEST_RUNS})
endfunction()

# Declares the current folder as a program. Its tests, in tests/apps/<name>, run it as a child process.
function(morvel_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;RUNS;TEST_LINKS;TEST_RUNS")
  _morvel_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  target_compile_definitions(${name} PRIVATE MORVEL_VERSION="${PROJECT_VERSION}")
  add_dependencies(${name} data ${arg_RUNS})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  _morvel_checks(${name} LINKS ${arg_TEST_LINKS} RUNS ${name} ${arg_TEST_RUNS})
endfunction()

# Declares the current folder of tests/support as fixture builders that tests and benchmarks share.
function(morvel_test_support name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  _morvel_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_compile_options(${name} PRIVATE -O0)
endfunction()
