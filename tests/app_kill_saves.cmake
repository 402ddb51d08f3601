# The writer the kill tests start and kill.
add_executable(orvanta_store_writer ${CMAKE_CURRENT_LIST_DIR}/support/store_writer.cpp)
target_include_directories(orvanta_store_writer PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_store_writer PRIVATE app_lib engine_static)
set_target_properties(orvanta_store_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

orvanta_test(app_kill_saves_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/data/kill_safe_saves_test.cpp
)
if(TARGET app_kill_saves_tests)
  add_dependencies(app_kill_saves_tests orvanta_store_writer)
  if(ORVANTA_SANITIZE)
    target_compile_definitions(app_kill_saves_tests PRIVATE ORVANTA_KILL_MOMENTS=40)
  endif()
endif()
