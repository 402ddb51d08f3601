# The generator of the level pictures (hunter, enemies, props, buildings, backgrounds).
orvanta_picture_set(level SOURCES gen_level_pictures.cpp pictures/primal_kit.cpp pictures/mammoth.cpp
  pictures/primal_ground.cpp LEVEL COMMENT "the level pictures")
