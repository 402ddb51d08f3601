orvanta_test(engine_gfx_tests LIBS engine_gfx SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine/gfx_path_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/gfx_canvas_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/gfx_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/gfx_recording_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/gfx_banded_test.cpp
)
