# The dialog pictures the scroll plates are written on.
orvanta_picture_set(scroll SOURCES gen_scroll_pictures.cpp COMMENT "the scroll plates' dialog pictures")
