# The chapter map's pictures: the map itself and its node medallions and boss plaques.
# The boss plaques draw the bosses of the art kit.
orvanta_picture_set(map SOURCES gen_map_pictures.cpp LIBS orvanta_art_kit COMMENT "the chapter map pictures")
