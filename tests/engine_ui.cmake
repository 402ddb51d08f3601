orvanta_test(engine_ui_tests LIBS engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine/ui_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/animation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/picture_load_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/text_input_test.cpp
)
