orvanta_test(game_screen_fullscreen_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/fullscreen_image_test.cpp
)
