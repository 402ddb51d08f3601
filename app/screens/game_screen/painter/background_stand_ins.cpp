// The backdrop until the parallax layers land (that commit deletes this file): a plain sky over the
// ground colour, and no ground-edge strip.
#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

void GamePainter::drawBackground(engine::Canvas& canvas, engine::Size size) const {
  engine::Paint sky;
  sky.shader = engine::LinearGradient{{0, 0}, {0, groundY}, {engine::Color(0xFF5BA4CF), engine::Color(0xFFE8C97A)}, {}};
  canvas.drawRect(engine::Rect::ltrb(0, 0, size.width, groundY), sky);
  canvas.drawRect(engine::Rect::ltrb(0, groundY, size.width, size.height), engine::Paint::fill(0xFFB8860B));
}

void GamePainter::drawBgNear2(engine::Canvas&) const {}

}  // namespace orvanta
