orvanta_test(game_sim_movement_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_movement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_damage_test.cpp
)
