# Level checks and the level picture: the lint over every built level file and the tool that
# draws a whole level into one long picture with the game's own painters.
add_library(orvanta_level_checks STATIC level_lint.cpp render_level.cpp)
target_include_directories(orvanta_level_checks PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_level_checks PUBLIC app_lib engine_static PkgConfig::CAIRO orvanta_level_text
  orvanta_speech_text)

add_executable(orvanta_level_lint level_lint_main.cpp content_manifest.cpp)
target_link_libraries(orvanta_level_lint PRIVATE orvanta_level_checks)

add_executable(orvanta_render_level render_level_main.cpp)
target_link_libraries(orvanta_render_level PRIVATE orvanta_level_checks)
