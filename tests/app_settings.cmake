orvanta_test(app_settings_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/widgets/picture_font_test.cpp
)
