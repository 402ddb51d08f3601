# The chapter-1 pictures as the build draws them, looked for by the game's own sprite loader.
orvanta_test(art_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/art/primal_pictures_test.cpp
)
if(TARGET art_tests)
  add_dependencies(art_tests content)
endif()
