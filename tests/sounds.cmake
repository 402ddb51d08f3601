# The built sounds and music measured as the game decodes them (by the build that made them: a build
# that copies another's content would measure the same files again), and the generator that makes them.
if(NOT ORVANTA_CONTENT_FROM)
  orvanta_test(sound_figures_tests LIBS app_lib engine_static nlohmann_json::nlohmann_json SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sounds/sound_figures_test.cpp
  )
endif()
orvanta_test(gen_sounds_tests LIBS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sounds/gen_sounds_test.cpp
)
# The synthesised WAVs are in the build that made the content, which a sanitizer build may copy.
if(ORVANTA_CONTENT_FROM)
  get_filename_component(sound_wav_dir ${ORVANTA_CONTENT_FROM}/../content/wav ABSOLUTE)
else()
  set(sound_wav_dir ${CMAKE_BINARY_DIR}/content/wav)
endif()
foreach(t sound_figures_tests gen_sounds_tests)
  if(TARGET ${t})
    add_dependencies(${t} content)
    target_compile_definitions(${t} PRIVATE ORVANTA_SOUND_WAV_DIR="${sound_wav_dir}")
  endif()
endforeach()
if(TARGET gen_sounds_tests)
  target_compile_definitions(gen_sounds_tests PRIVATE ORVANTA_GEN_SOUNDS="$<TARGET_FILE:orvanta_gen_sounds>")
endif()
