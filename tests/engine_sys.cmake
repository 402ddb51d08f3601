pkg_check_modules(SYS_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(engine_sys_tests LIBS engine_sys PkgConfig::SYS_HTTPLIB PkgConfig::CURL SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_platform_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_assets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_random_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_http_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/sys_crash_guard_test.cpp
)
