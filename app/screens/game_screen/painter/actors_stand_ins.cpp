// Empty player, enemy and boss layers until their drawing lands (that commit deletes this file).
#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

// Every body here is empty, so a call leaves the canvas as it was, with its transform and clip
// unchanged, and reads no painter state.
void GamePainter::drawPlayer(engine::Canvas&) const {}
void GamePainter::drawRunSheet(engine::Canvas&, double, double, double) const {}
// The image is not looked at, so an empty reference or an out-of-range number passed here has no
// effect.
void GamePainter::drawSheet(engine::Canvas&, const engine::ImageRef&, int, double, double, double) const {}
void GamePainter::drawSheetByFrame(engine::Canvas&, const engine::ImageRef&, int, int, double, double, double) const {}
void GamePainter::drawPlayerBadge(engine::Canvas&) const {}
void GamePainter::drawEnemies(engine::Canvas&) const {}
void GamePainter::drawSoldier(engine::Canvas&, const GEnemy&) const {}
void GamePainter::drawSpearman(engine::Canvas&, const GEnemy&) const {}
void GamePainter::drawBeast(engine::Canvas&, const GEnemy&) const {}
void GamePainter::drawArcher(engine::Canvas&, const GEnemy&) const {}
void GamePainter::drawMammoth(engine::Canvas&) const {}

}  // namespace orvanta
