# The dialog pictures the scroll plates are written on.
add_executable(orvanta_gen_scroll_pictures gen_scroll_pictures.cpp draw_kit.cpp)
target_include_directories(orvanta_gen_scroll_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_scroll_pictures PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
target_compile_options(orvanta_gen_scroll_pictures PRIVATE -O2)
