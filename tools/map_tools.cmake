# The chapter map's pictures: the map itself and its node medallions and boss plaques.
add_executable(orvanta_gen_map_pictures gen_map_pictures.cpp draw_kit.cpp)
target_include_directories(orvanta_gen_map_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_map_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_map_pictures PRIVATE -O2)
