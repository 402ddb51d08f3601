# The pictures of the game's last screen.
orvanta_picture_set(finale SOURCES gen_finale_pictures.cpp COMMENT "the finale pictures")
