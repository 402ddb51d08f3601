orvanta_test(game_painter_plants_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/plants_painter_test.cpp
)
