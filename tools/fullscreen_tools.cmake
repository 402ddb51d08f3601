# The chapter maps and time scales shown full screen; they share the game's highlight tables.
add_executable(orvanta_gen_fullscreen_pictures gen_fullscreen_pictures.cpp draw_kit.cpp
  ${PROJECT_SOURCE_DIR}/app/screens/game_screen/fullscreen/highlight_tables.cpp)
target_include_directories(orvanta_gen_fullscreen_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_fullscreen_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_fullscreen_pictures PRIVATE -O2)
