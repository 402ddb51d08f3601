// Empty projectile, flame, terrain, prop and pickup layers until their drawing lands (that commit
// deletes this file).
#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

// The parameters are left unnamed because the empty bodies use none of them. Calling one of these
// layers leaves the canvas exactly as it was, with no save or clip to undo.
void GamePainter::drawSpears(engine::Canvas&) const {}
void GamePainter::drawPlayerSpears(engine::Canvas&) const {}
void GamePainter::drawArrows(engine::Canvas&) const {}
void GamePainter::drawFires(engine::Canvas&) const {}
void GamePainter::drawFireParticles(engine::Canvas&, const FireConfig&, double, double, double, double) const {}
void GamePainter::drawPlatforms(engine::Canvas&) const {}
void GamePainter::drawObstacles(engine::Canvas&) const {}
void GamePainter::drawScatterStones(engine::Canvas&) const {}
void GamePainter::drawPitStones(engine::Canvas&, engine::Size) const {}
void GamePainter::drawScrolls(engine::Canvas&) const {}
void GamePainter::drawArtifacts(engine::Canvas&) const {}
void GamePainter::drawRollingBoulders(engine::Canvas&, double) const {}
void GamePainter::drawGlow(engine::Canvas&, engine::Point, engine::Color, double) const {}
// Zero sideways offset whatever state the platform is in, so a caller may add the result to x
// unconditionally.
double GamePainter::fallingShakeDx(const GPlatform&) const { return 0; }
// Null for any number passed, so a caller has to test the result before drawing with it.
engine::ImageRef GamePainter::pickPitStone(long) const { return nullptr; }

}  // namespace orvanta
