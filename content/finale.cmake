# --- Pictures of the finale: backdrop, title, the two dialogs over the scene, the thrown stone ------
set(FINALE_PICTURES bg_finale finale_label finale_nick_dlg finale_score_dlg 1_stone_rome)
list(TRANSFORM FINALE_PICTURES PREPEND ${IMAGE_DIR}/)
list(TRANSFORM FINALE_PICTURES APPEND .png)
add_custom_command(OUTPUT ${FINALE_PICTURES}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_finale_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_finale_pictures ${THEME_FONTS}
  COMMENT "Drawing the finale pictures" VERBATIM)
list(APPEND CONTENT_FILES ${FINALE_PICTURES})
