# The pictures of every theme the build draws, as the game's own sprite loader finds them, and the
# contracts the pictures keep (tiling backgrounds, moor geometry, plain writing areas).
orvanta_test(content_theme_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/content/themes_test.cpp
)
if(TARGET content_theme_tests)
  add_dependencies(content_theme_tests content)
endif()
