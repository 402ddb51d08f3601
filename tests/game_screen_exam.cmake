orvanta_test(game_screen_exam_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/exam_test.cpp
)
