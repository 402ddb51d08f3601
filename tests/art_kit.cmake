# The art kit's themes: their sheet tables against the objects catalogue, their file names, and the
# drawn gateways and boss sheets against the game's outlines and ground line.
orvanta_test(art_kit_tests LIBS orvanta_art_themes nlohmann_json::nlohmann_json SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/art/theme_sheets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art/gateways_test.cpp
)
