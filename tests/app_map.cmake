orvanta_test(app_map_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/map_screen_test.cpp
)
