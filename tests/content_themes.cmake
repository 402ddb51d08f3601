# The pictures of every theme the build draws, as the game's own sprite loader finds them, and the
# contracts the pictures keep (tiling backgrounds, moor geometry, plain writing areas); the lint's
# report of pictures drawn for nothing.
orvanta_test(content_theme_tests LIBS orvanta_level_checks -Wl,--whole-archive app_lib -Wl,--no-whole-archive
  engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/content/themes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/lint_unused_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/content_manifest.cpp
)
if(TARGET content_theme_tests)
  add_dependencies(content_theme_tests content)
endif()
