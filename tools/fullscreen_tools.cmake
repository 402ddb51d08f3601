# The schematic time scales of chapters 3 and 4 shown full screen (until tools/maps draws them); they
# share the game's highlight tables.
orvanta_picture_set(fullscreen SOURCES gen_fullscreen_pictures.cpp
  ${PROJECT_SOURCE_DIR}/app/screens/game_screen/fullscreen/highlight_tables.cpp
  COMMENT "the schematic time scales")
