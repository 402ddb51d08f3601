# The sound and music synthesiser (run at build time by content/sounds.cmake).
add_executable(orvanta_gen_sounds gen_sounds.cpp sound_instruments.cpp sound_effects.cpp)
target_include_directories(orvanta_gen_sounds PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_gen_sounds PRIVATE nlohmann_json::nlohmann_json)
target_compile_options(orvanta_gen_sounds PRIVATE -O2)
