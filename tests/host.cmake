# A stand-in app that records the arguments its entry receives.
add_library(host_args_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/host/args_probe_app.cpp)
target_link_libraries(host_args_probe PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(host_args_probe PROPERTIES PREFIX "" OUTPUT_NAME app
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probe/data)
orvanta_test(host_tests LIBS engine_sys engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/host_test.cpp)
add_dependencies(host_tests orvanta_game app content host_args_probe)

# The program played on a virtual X server (menu, map, level 1).
orvanta_test(host_play_tests LIBS app_lib engine_static SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/play_test.cpp)
if(TARGET host_play_tests)
  add_dependencies(host_play_tests orvanta_game app content)
endif()

# The host's window on a virtual X server: hidden until drawn, DPI scale, full-screen round trip.
# Alone: under a full sanitizer run the real program's start can take longer than the wait.
orvanta_test(host_window_tests LIBS engine_static SOURCES ${CMAKE_CURRENT_LIST_DIR}/host/window_test.cpp
  PROPERTIES RUN_SERIAL TRUE)
if(TARGET host_window_tests)
  add_dependencies(host_window_tests orvanta_game app content host_args_probe)
endif()
