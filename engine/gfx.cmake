list(APPEND ENGINE_GFX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cairo_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/banded_raster.cpp
)
