orvanta_test(source_rules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/lint/source_rules_test.cpp)
