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
if(TARGET sound_figures_tests)
  add_dependencies(sound_figures_tests content)
endif()
if(TARGET gen_sounds_tests)
  add_dependencies(gen_sounds_tests orvanta_gen_sounds)
endif()
# The tests synthesise what they compare: a build that took its sounds from the content cache keeps
# no scratch WAVs.
foreach(t sound_figures_tests gen_sounds_tests)
  if(TARGET ${t})
    target_compile_definitions(${t} PRIVATE ORVANTA_GEN_SOUNDS="$<TARGET_FILE:orvanta_gen_sounds>")
  endif()
endforeach()
