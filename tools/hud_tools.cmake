# The heads-up display's pictures: the chapter bars and the button icons.
add_executable(orvanta_gen_hud_pictures gen_hud_pictures.cpp draw_kit.cpp)
target_include_directories(orvanta_gen_hud_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_hud_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_hud_pictures PRIVATE -O2)
