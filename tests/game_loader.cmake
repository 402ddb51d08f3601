# The level loader: catalogue, level file, parse, enemy and boss construction, boss sheet geometry.
# The whole app library is linked so that the real operations win over any weak stand-ins.
orvanta_test(game_loader_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/loader_catalog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/loader_parse_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/loader_enemy_test.cpp
)
