# The finale: its scene, the nickname, the score posted to a loopback score table, the board.
pkg_check_modules(FINALE_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(app_finale_tests LIBS app_lib engine_static PkgConfig::FINALE_HTTPLIB SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_scene_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_flow_test.cpp
)
