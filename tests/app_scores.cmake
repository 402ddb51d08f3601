pkg_check_modules(SCORES_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(app_scores_tests LIBS app_lib engine_static PkgConfig::SCORES_HTTPLIB SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/data/score_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/data/score_service_test.cpp
)
