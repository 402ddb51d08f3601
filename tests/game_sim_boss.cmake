orvanta_test(game_sim_boss_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_boss_test.cpp
)
