# The built game content (catalogue, level files, level pictures) read through the game's loaders.
orvanta_test(game_content_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/content_level1_test.cpp
)
if(TARGET game_content_tests)
  add_dependencies(game_content_tests content)
endif()
