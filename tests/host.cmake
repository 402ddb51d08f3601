orvanta_test(host_tests LIBS engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/host_test.cpp)
add_dependencies(host_tests orvanta_game app content)

# The program played on a virtual X server (menu, map, level 1).
orvanta_test(host_play_tests LIBS app_lib engine_static SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/play_test.cpp)
if(TARGET host_play_tests)
  add_dependencies(host_play_tests orvanta_game app content)
endif()
