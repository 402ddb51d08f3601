# The chapter map's pictures: the map itself and its node medallions and boss plaques.
orvanta_picture_set(map SOURCES gen_map_pictures.cpp COMMENT "the chapter map pictures")
