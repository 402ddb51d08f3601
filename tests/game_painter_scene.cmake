orvanta_test(game_painter_scene_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/painter_scene_test.cpp
)
