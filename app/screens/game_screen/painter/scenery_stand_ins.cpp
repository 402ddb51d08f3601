// Layers whose full drawing joins later: backgrounds, the ground-edge strip, buildings, portals,
// flags, trees, bog water over the actors, foreground plants and fog. Until then the scene keeps a
// plain sky over the ground so a level is readable; whoever builds a layer removes it here.
#include <cmath>

#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

void GamePainter::drawBackground(engine::Canvas& canvas, engine::Size size) const {
  engine::Paint sky;
  sky.shader = engine::LinearGradient{{0, 0}, {0, groundY}, {engine::Color(0xFF5BA4CF), engine::Color(0xFFE8C97A)}, {}};
  canvas.drawRect(engine::Rect::ltrb(0, 0, size.width, groundY), sky);
  canvas.drawRect(engine::Rect::ltrb(0, groundY, size.width, size.height), engine::Paint::fill(0xFFB8860B));
}

void GamePainter::drawBgNear2(engine::Canvas&) const {}
void GamePainter::drawTrees(engine::Canvas&) const {}
void GamePainter::drawCaves(engine::Canvas&) const {}
void GamePainter::drawCaveShimmer(engine::Canvas&) const {}
void GamePainter::drawPortals(engine::Canvas&) const {}
void GamePainter::drawPortalFire(engine::Canvas&) const {}
void GamePainter::drawPortalShimmer(engine::Canvas&) const {}
void GamePainter::drawFinish(engine::Canvas&) const {}
void GamePainter::drawMoorOverlay(engine::Canvas&) const {}
void GamePainter::drawFerns(engine::Canvas&) const {}
void GamePainter::drawFog(engine::Canvas&, engine::Size) const {}

}  // namespace orvanta
