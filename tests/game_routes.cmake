orvanta_test(game_routes_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/level_routes_test.cpp
)
