orvanta_test(app_stores_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/data/level_data_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/level_progress_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/audio_settings_test.cpp
)
