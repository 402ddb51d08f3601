orvanta_test(game_model_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/model_entities_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/model_state_test.cpp
)
