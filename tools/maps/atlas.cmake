# The chapter atlas: maps from real coastlines and rivers and time scales from real dates. GMT
# (packages gmt and gmt-gshhg-low) dumps the world's shores and rivers as text at build time only.
set(ATLAS_GEOGRAPHY ${CMAKE_BINARY_DIR}/content/geography)
add_custom_command(OUTPUT ${ATLAS_GEOGRAPHY}/coast.txt ${ATLAS_GEOGRAPHY}/rivers.txt
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/dump_geography.sh ${ATLAS_GEOGRAPHY}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/dump_geography.sh
  COMMENT "Dumping the coastlines and rivers from GMT" VERBATIM)
add_custom_target(orvanta_geography DEPENDS ${ATLAS_GEOGRAPHY}/coast.txt ${ATLAS_GEOGRAPHY}/rivers.txt)

orvanta_picture_set(atlas
  SOURCES maps/gen_atlas_pictures.cpp maps/atlas.cpp
    ${PROJECT_SOURCE_DIR}/app/screens/game_screen/fullscreen/highlight_tables.cpp
  LIBS nlohmann_json::nlohmann_json
  INPUTS ${CMAKE_CURRENT_LIST_DIR}/atlas.json ${ATLAS_GEOGRAPHY}/coast.txt ${ATLAS_GEOGRAPHY}/rivers.txt
  DEPENDS orvanta_geography
  COMMENT "the chapter maps and time scales from real geography")
