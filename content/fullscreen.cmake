# --- Chapter maps and time scales shown full screen ----------------------------------------------
set(FULLSCREEN_PICTURES 2_map 2_map2 3_map_1 3_map_2 4_map_1 4_map_2 2_time 3_time 4_time)
list(TRANSFORM FULLSCREEN_PICTURES PREPEND ${IMAGE_DIR}/)
list(TRANSFORM FULLSCREEN_PICTURES APPEND .png)
add_custom_command(OUTPUT ${FULLSCREEN_PICTURES}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_fullscreen_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_fullscreen_pictures ${THEME_FONTS}
  COMMENT "Drawing the full-screen maps and time scales" VERBATIM)
list(APPEND CONTENT_FILES ${FULLSCREEN_PICTURES})
