orvanta_test(game_sim_step_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_step_test.cpp
)
