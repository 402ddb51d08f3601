// Empty cave, portal, flag and tree layers until their drawing lands (that commit deletes this file).
#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

void GamePainter::drawTrees(engine::Canvas&) const {}
void GamePainter::drawCaves(engine::Canvas&) const {}
void GamePainter::drawCaveShimmer(engine::Canvas&) const {}
void GamePainter::drawPortals(engine::Canvas&) const {}
void GamePainter::drawPortalFire(engine::Canvas&) const {}
void GamePainter::drawPortalShimmer(engine::Canvas&) const {}
void GamePainter::drawFinish(engine::Canvas&) const {}

}  // namespace orvanta
