# The pictures of the game's last screen.
add_executable(orvanta_gen_finale_pictures gen_finale_pictures.cpp draw_kit.cpp)
target_include_directories(orvanta_gen_finale_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_finale_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_finale_pictures PRIVATE -O2)
