orvanta_test(app_settings_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/widgets/picture_font_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/settings_screen_test.cpp
)
