# Read by find_package(Morvel). Each library is a target named Morvel::<library>.

include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(fmt)
find_dependency(nlohmann_json)
include(${CMAKE_CURRENT_LIST_DIR}/OpenCascade.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/MorvelTargets.cmake)
