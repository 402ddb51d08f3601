orvanta_test(level_pipeline_tests LIBS orvanta_level_text SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tools/level_text_test.cpp
)
