# The chapter atlas: projection and time-axis fitting, the GMT dump reader and the fit of every
# chapter map and time scale to the game's highlight tables.
orvanta_test(atlas_tests LIBS nlohmann_json::nlohmann_json SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/content/atlas_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/maps/atlas.cpp
  ${PROJECT_SOURCE_DIR}/app/screens/game_screen/fullscreen/highlight_tables.cpp
)
