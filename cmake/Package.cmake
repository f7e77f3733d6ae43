# What find_package(Morvel) needs of an installation: the headers, the targets and the package file.

include(CMakePackageConfigHelpers)

install(DIRECTORY src/ DESTINATION include/morvel FILES_MATCHING PATTERN "*.h")
install(EXPORT Morvel NAMESPACE Morvel:: FILE MorvelTargets.cmake DESTINATION lib/cmake/Morvel)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/MorvelConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/MorvelConfig.cmake cmake/OpenCascade.cmake ${PROJECT_BINARY_DIR}/MorvelConfigVersion.cmake
        DESTINATION lib/cmake/Morvel)
