# Tiny MP3 fixtures made at build time: half a second of a 440 Hz tone, once at 44.1 kHz stereo and
# once at 22.05 kHz mono (the second one goes through resampling).
find_program(LAME_EXE lame)
find_program(SOX_EXE sox)
set(AUDIO_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/audio_fixtures)
set(AUDIO_FIXTURE_FILES)
if(LAME_EXE AND SOX_EXE)
  foreach(spec "tone44;44100;2" "tone22m;22050;1")
    list(GET spec 0 name)
    list(GET spec 1 rate)
    list(GET spec 2 ch)
    add_custom_command(OUTPUT ${AUDIO_FIXTURES}/${name}.mp3
      COMMAND ${CMAKE_COMMAND} -E make_directory ${AUDIO_FIXTURES}
      COMMAND ${SOX_EXE} -n -r ${rate} -c ${ch} -b 16 ${AUDIO_FIXTURES}/${name}.wav synth 0.5 sine 440 vol 0.5
      COMMAND ${LAME_EXE} --silent ${AUDIO_FIXTURES}/${name}.wav ${AUDIO_FIXTURES}/${name}.mp3
      VERBATIM)
    list(APPEND AUDIO_FIXTURE_FILES ${AUDIO_FIXTURES}/${name}.mp3)
  endforeach()
endif()

orvanta_test(engine_audio_tests LIBS engine_static SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine/audio_test.cpp
)
target_compile_definitions(engine_audio_tests PRIVATE ORVANTA_AUDIO_FIXTURES="${AUDIO_FIXTURES}")
if(AUDIO_FIXTURE_FILES)
  add_custom_target(engine_audio_fixtures DEPENDS ${AUDIO_FIXTURE_FILES})
  add_dependencies(engine_audio_tests engine_audio_fixtures)
endif()
