# The picture fonts on their plates, as the build draws them, measured for readable contrast.
orvanta_test(scroll_contrast_tests LIBS app_lib engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app/game_screen/scroll_contrast_test.cpp
)
if(TARGET scroll_contrast_tests)
  add_dependencies(scroll_contrast_tests content)
endif()
