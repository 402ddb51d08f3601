# The generator of the level pictures (hunter, enemies, props, buildings, backgrounds).
add_executable(orvanta_gen_level_pictures gen_level_pictures.cpp pictures/primal_kit.cpp
  pictures/mammoth.cpp pictures/primal_ground.cpp draw_kit.cpp)
target_include_directories(orvanta_gen_level_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_level_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_level_pictures PRIVATE -O2)
