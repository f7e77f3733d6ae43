# OpenCascade's toolkits as two targets: OpenCascade::Modeling, and OpenCascade::Exchange with the file formats.

include_guard(DIRECTORY)

# Debian's package file refers to the Visualization targets from DataExchange, so they are listed though unused.
find_package(OpenCASCADE REQUIRED CONFIG COMPONENTS FoundationClasses ModelingData ModelingAlgorithms
             Visualization ApplicationFramework DataExchange)
add_library(OpenCascade::Modeling INTERFACE IMPORTED)
target_include_directories(OpenCascade::Modeling INTERFACE ${OpenCASCADE_INCLUDE_DIR})
target_link_libraries(OpenCascade::Modeling INTERFACE TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo
                      TKPrim TKBO TKBool TKShHealing TKFillet TKOffset TKFeat TKHLR TKMesh)
add_library(OpenCascade::Exchange INTERFACE IMPORTED)
target_link_libraries(OpenCascade::Exchange INTERFACE OpenCascade::Modeling TKXSBase TKSTEPBase TKSTEPAttr TKSTEP209
                      TKSTEP TKIGES TKSTL TKCDF TKLCAF TKCAF TKXCAF TKXDESTEP TKXDEIGES TKRWMesh)
