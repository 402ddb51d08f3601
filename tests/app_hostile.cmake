orvanta_test(app_hostile_server_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/data/hostile_server_test.cpp
)
