# The schematic chapter maps and time scales shown full screen (the chapters tools/maps does not draw
# yet); they share the game's highlight tables.
orvanta_picture_set(fullscreen SOURCES gen_fullscreen_pictures.cpp
  ${PROJECT_SOURCE_DIR}/app/screens/game_screen/fullscreen/highlight_tables.cpp
  COMMENT "the full-screen maps and time scales")
