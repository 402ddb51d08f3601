list(APPEND ENGINE_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_input.cpp
)
if(WIN32)
  list(APPEND ENGINE_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_win_view.cpp)
endif()
