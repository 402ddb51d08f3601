orvanta_test(game_painter_props_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/props_painter_test.cpp
)
