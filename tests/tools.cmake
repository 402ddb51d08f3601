orvanta_test(tools_tests LIBS orvanta_pak_writer SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tools/pak_writer_test.cpp
)
