# The level pipeline: the text-source parser (a library every reader links), the generator that
# joins text and layout into level files.
add_library(orvanta_level_text STATIC level_text.cpp level_join.cpp)
target_include_directories(orvanta_level_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvanta_level_text PUBLIC nlohmann_json::nlohmann_json)

add_executable(orvanta_gen_levels gen_levels.cpp)
target_link_libraries(orvanta_gen_levels PRIVATE orvanta_level_text)
