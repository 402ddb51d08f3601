# The speech normaliser of the scroll readings (a library the tests link) and its tool, which reads
# the level text sources through the one text-source parser (level_pipeline.cmake).
add_library(orvanta_speech_text STATIC speech_text.cpp)
target_include_directories(orvanta_speech_text PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(orvanta_speech_text PRIVATE -O2)

# The tool reads the level text sources through the one text-source parser. Its stress report asks
# festival itself (the same voice and lexicon as the readings) for each word's stress.
if(TARGET orvanta_level_text)
  find_program(FESTIVAL_EXECUTABLE festival)
  add_executable(orvanta_speak_scrolls speak_scrolls.cpp)
  target_link_libraries(orvanta_speak_scrolls PRIVATE orvanta_speech_text orvanta_level_text)
  target_compile_options(orvanta_speak_scrolls PRIVATE -O2)
  if(FESTIVAL_EXECUTABLE)
    target_compile_definitions(orvanta_speak_scrolls PRIVATE ORVANTA_FESTIVAL="${FESTIVAL_EXECUTABLE}")
  endif()
endif()
