# --- Picture fonts of the scroll plates: an atlas and a glyph table per culture ------------------
# Included from content/CMakeLists.txt after the theme fonts (it uses THEME_FONT_DIR, THEME_FONTS,
# RUN_TOOL and adds to CONTENT_FILES).
add_executable(orvanta_gen_picture_fonts ${PROJECT_SOURCE_DIR}/tools/gen_picture_fonts.cpp
  ${PROJECT_SOURCE_DIR}/tools/draw_kit.cpp)
target_include_directories(orvanta_gen_picture_fonts PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_picture_fonts PRIVATE PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG
  nlohmann_json::nlohmann_json)
target_compile_options(orvanta_gen_picture_fonts PRIVATE -O2)

set(PICTURE_FONT_DIR ${ORVANTA_BUILTIN}/assets/fonts)
set(PICTURE_FONTS)
foreach(name font_primal font_klin egypet2 font_greek font_india china2 font_rome)
  list(APPEND PICTURE_FONTS ${PICTURE_FONT_DIR}/${name}.png ${PICTURE_FONT_DIR}/${name}.font.json)
endforeach()
add_custom_command(OUTPUT ${PICTURE_FONTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PICTURE_FONT_DIR}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_picture_fonts> ${THEME_FONT_DIR} ${PICTURE_FONT_DIR}
  DEPENDS orvanta_gen_picture_fonts ${THEME_FONTS}
  COMMENT "Drawing the picture fonts" VERBATIM)
list(APPEND CONTENT_FILES ${PICTURE_FONTS})
