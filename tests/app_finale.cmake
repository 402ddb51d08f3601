# The finale: its scene, the nickname, the score posted to a loopback score table, the board.
pkg_check_modules(FINALE_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
orvanta_test(app_finale_tests LIBS app_lib engine_static PkgConfig::FINALE_HTTPLIB SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_scene_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_flow_test.cpp
)

# A test build of the app whose entry points the score table at the test's loopback server and
# takes the last level to its exit; the host, the engine and the content stay the real ones.
add_library(app_finale_play SHARED ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_play_entry.cc)
target_link_libraries(app_finale_play PRIVATE -Wl,--whole-archive app_lib -Wl,--no-whole-archive engine
  nlohmann_json::nlohmann_json)
set_target_properties(app_finale_play PROPERTIES PREFIX "" OUTPUT_NAME app
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/finale_play BUILD_RPATH "$ORIGIN/..")

orvanta_test(app_finale_play_tests LIBS engine_static PkgConfig::FINALE_HTTPLIB nlohmann_json::nlohmann_json SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/screens/finale_play_test.cpp
)
if(TARGET app_finale_play_tests)
  add_dependencies(app_finale_play_tests orvanta_game engine app_finale_play content)
endif()
