pkg_check_modules(MAIN_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(app_main_tests LIBS app_lib engine_static PkgConfig::MAIN_HTTPLIB SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/main_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/menu_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_image_button_test.cpp
)
