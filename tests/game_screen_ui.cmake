orvanta_test(game_screen_ui_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/keyboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/composition_test.cpp
)
