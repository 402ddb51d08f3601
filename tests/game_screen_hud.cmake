orvanta_test(game_screen_hud_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/hud_test.cpp
)
if(TARGET game_screen_hud_tests)
  add_dependencies(game_screen_hud_tests content)
endif()
