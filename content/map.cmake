# --- Pictures of the chapter map -----------------------------------------------------------------
set(MAP_PICTURES map map_1 map_1_c map_2 map_2_c map_3 map_3_c map_d
  map_boss_1 map_boss_2 map_boss_3 map_boss_4 map_boss_2_d map_boss_3_d map_boss_4_d)
list(TRANSFORM MAP_PICTURES PREPEND ${IMAGE_DIR}/)
list(TRANSFORM MAP_PICTURES APPEND .png)
add_custom_command(OUTPUT ${MAP_PICTURES}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_map_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_map_pictures ${THEME_FONTS}
  COMMENT "Drawing the chapter map pictures" VERBATIM)
list(APPEND CONTENT_FILES ${MAP_PICTURES})
