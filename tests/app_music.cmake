orvanta_test(app_music_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/audio/music_test.cpp
)
