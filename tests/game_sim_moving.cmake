orvanta_test(game_sim_moving_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_moving_test.cpp
)
