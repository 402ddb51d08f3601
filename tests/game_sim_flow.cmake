orvanta_test(game_sim_flow_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sim_flow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/sfx_test.cpp
)
