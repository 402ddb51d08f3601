pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(app_data_tests LIBS app_lib engine_static PkgConfig::HTTPLIB SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/data/platform_env_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/pak_bundle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/game_bundle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/crash_log_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/crash_upload_test.cpp
)
