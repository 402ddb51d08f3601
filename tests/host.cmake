orvanta_test(host_tests LIBS engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/host_test.cpp)
add_dependencies(host_tests orvanta_game app content)
