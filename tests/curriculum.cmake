orvanta_test(curriculum_tests LIBS app_lib engine_static orvanta_level_text SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/plan/curriculum_test.cpp
)
