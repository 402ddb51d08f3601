orvanta_test(game_screen_scrolls_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/scroll_views_test.cpp
)
