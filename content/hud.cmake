# --- Pictures of the heads-up display ------------------------------------------------------------
set(HUD_PICTURES 1_status 2_status 3_status 4_status icon_svitok icon_map icon_time)
list(TRANSFORM HUD_PICTURES PREPEND ${IMAGE_DIR}/)
list(TRANSFORM HUD_PICTURES APPEND .png)
add_custom_command(OUTPUT ${HUD_PICTURES}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_hud_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_hud_pictures ${THEME_FONTS}
  COMMENT "Drawing the heads-up display pictures" VERBATIM)
list(APPEND CONTENT_FILES ${HUD_PICTURES})
