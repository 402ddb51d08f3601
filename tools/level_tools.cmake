# The level pictures: the art kit and its themes (art/CMakeLists.txt), among them the generator
# orvanta_gen_level_pictures.
include(${CMAKE_CURRENT_LIST_DIR}/art/CMakeLists.txt)
