# --- Levels: the level pictures (the level files and the catalogue: level_files.cmake) ------------------------
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, THEME_FONT_DIR, THEME_FONTS, RUN_TOOL and
# adds to CONTENT_FILES).

# Every file orvanta_gen_level_pictures writes; keep in step with the themes under tools/art/themes/.
set(LEVEL_PICTURES
  1_run 1_jump 1_fall_m 1_stay 1_run_away 1_attack
  enemy_brute_primal enemy_spearman_primal_idle enemy_spearman_primal_throw enemy_spearman_primal_spear
  enemy_wolf_primal
  player_icon_attak player_icon_attak2 player_icon_jump player_icon_nojump
  sword spear_item 1_amulet scroll_primal
  stone_1_primal stone_2_primal stone_3_primal stone_4_primal
  stone_primal_1 stone_primal_2 stone_primal_3 stone_primal_4
  stone_primal_5 stone_primal_6 stone_primal_7 stone_primal_8
  1_stone_primal 1_totem_primal platform_primal 1_moor_primal stone32_primal
  tree_primal_1 tree_primal_2 tree_primal_3
  cave_start_primal cave_exit_primal flag1_primal flag2_primal exam
  bg_far_primal bg_mid_primal bg_near_primal bg_mid_primal_fire
  mamont mamont_run mamont_shot mamont_death mamont_stone
  yama_left_primal yama_right_primal bg_near2_primal)
list(TRANSFORM LEVEL_PICTURES PREPEND ${ORVANTA_BUILTIN}/assets/images/)
list(TRANSFORM LEVEL_PICTURES APPEND .png)
foreach(k 1 2 3 4 5)
  list(APPEND LEVEL_PICTURES ${ORVANTA_BUILTIN}/assets/images/fern/part${k}.png)
endforeach()
list(APPEND LEVEL_PICTURES ${ORVANTA_BUILTIN}/assets/images/fern/fern.json)
add_custom_command(OUTPUT ${LEVEL_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANTA_BUILTIN}/assets/images
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_level_pictures> ${THEME_FONT_DIR} ${ORVANTA_BUILTIN}
  DEPENDS orvanta_gen_level_pictures ${THEME_FONTS}
  COMMENT "Drawing the level pictures" VERBATIM)
list(APPEND CONTENT_FILES ${LEVEL_PICTURES})
