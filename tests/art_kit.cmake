# The art kit's themes: their sheet tables against the objects catalogue, and their file names.
orvanta_test(art_kit_tests LIBS orvanta_art_themes nlohmann_json::nlohmann_json SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/art/theme_sheets_test.cpp
)
