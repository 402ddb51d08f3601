orvanta_test(speech_text_tests LIBS orvanta_speech_text SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tools/speech_text_test.cpp
)
