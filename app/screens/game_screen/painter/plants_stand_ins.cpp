// Empty bog-water overlay, foreground plants and fog until their drawing lands (that commit deletes
// this file).
#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

void GamePainter::drawMoorOverlay(engine::Canvas&) const {}
void GamePainter::drawFerns(engine::Canvas&) const {}
void GamePainter::drawFog(engine::Canvas&, engine::Size) const {}

}  // namespace orvanta
