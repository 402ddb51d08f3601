# Every built level finished by the automatic player, and the first level's gentle layout.
add_library(autoplayer STATIC ${CMAKE_CURRENT_LIST_DIR}/support/autoplayer.cpp)
target_include_directories(autoplayer PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(autoplayer PUBLIC app_lib engine_static)

orvanta_test(level_play_tests LIBS -Wl,--whole-archive app_lib -Wl,--no-whole-archive autoplayer engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/levels/level_play_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/first_level_test.cpp
)
if(TARGET level_play_tests)
  add_dependencies(level_play_tests content)
endif()
