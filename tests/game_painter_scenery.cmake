orvanta_test(game_painter_scenery_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/scenery_painter_test.cpp
)
