orvanta_test(engine_core_tests LIBS engine_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine/task_test.cpp
)
