# The heads-up display's pictures: the chapter bars and the button icons.
orvanta_picture_set(hud SOURCES gen_hud_pictures.cpp COMMENT "the heads-up display pictures")
