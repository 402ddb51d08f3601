orvanta_test(game_terrain_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/ground_queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/terrain_preparation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/terrain_fallback_test.cpp
)
