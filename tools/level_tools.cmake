# The level pictures: the art kit and its themes (art/CMakeLists.txt). A theme named in
# ORVANTA_BUILT_THEMES is a picture set of the game's content; the others get their program only,
# for drawing and review, until their levels exist.
set(ORVANTA_BUILT_THEMES
  primal
  egypt
  phoenicia
  india
  china
  persia
  mesopotamia
  assyria
  greece
  greece2
  greece3
  knossos
  greece4
  rome
)
include(${CMAKE_CURRENT_LIST_DIR}/art/CMakeLists.txt)
