# The sprite loader: name chains, the first batch, catalogue groups, opaque fraction, plant rigs.
# The whole app library is linked so that the real operations win over any weak stand-ins.
orvanta_test(game_textures_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/textures_test.cpp
)
