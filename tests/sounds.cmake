# The built sounds and music measured as the game decodes them, and the generator that makes them.
orvanta_test(sound_figures_tests LIBS app_lib engine_static nlohmann_json::nlohmann_json SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sounds/sound_figures_test.cpp
)
orvanta_test(gen_sounds_tests LIBS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sounds/gen_sounds_test.cpp
)
foreach(t sound_figures_tests gen_sounds_tests)
  if(TARGET ${t})
    add_dependencies(${t} content)
  endif()
endforeach()
if(TARGET gen_sounds_tests)
  target_compile_definitions(gen_sounds_tests PRIVATE ORVANTA_GEN_SOUNDS="$<TARGET_FILE:orvanta_gen_sounds>")
endif()
