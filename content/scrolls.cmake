# --- Dialog pictures of the scroll plates, one per culture ---------------------------------------
set(SCROLL_PICTURES dlg dlg_china dlg_india dlg_egypt dlg_mesopotamia dlg_rome)
list(TRANSFORM SCROLL_PICTURES PREPEND ${IMAGE_DIR}/)
list(TRANSFORM SCROLL_PICTURES APPEND .png)
add_custom_command(OUTPUT ${SCROLL_PICTURES}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_scroll_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_scroll_pictures ${THEME_FONTS}
  COMMENT "Drawing the scroll plates' dialog pictures" VERBATIM)
list(APPEND CONTENT_FILES ${SCROLL_PICTURES})
