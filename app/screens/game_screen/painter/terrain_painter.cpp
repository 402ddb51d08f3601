// The solid furniture of a level: raised platforms, bog water, totems, slopes, boulders, carts,
// the stones and edge pictures at pits and the decorative stones on the ground.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"
#include "app/screens/game_screen/sim/ground_queries.h"

namespace orvanta {

using namespace game_painter;

namespace {

// A platform picture scaled to a sliver would otherwise tile without end.
constexpr int kMaxPlatformTiles = 4096;
// The near layer's ground row in a background picture 1024 rows high.
constexpr double kBgGroundRow = contracts::kNearGroundRow;

// Mirrors what follows about the vertical line x = cx.
void mirrorAbout(engine::Canvas& canvas, double cx) {
  // Canvas steps apply to a point last first: shift by -cx, flip, shift back, so x becomes 2cx -
  // x. With cx = 100, x = 80 lands at 120. The change stays on the canvas, so a caller saves
  // before and restores after.
  canvas.translate(cx, 0);
  canvas.scale(-1, 1);
  canvas.translate(-cx, 0);
}

// The radius comes from the width alone and the height just sets the centre, so the stone stays a
// circle in a box that is not square. A zero, negative or NaN width draws nothing.
void drawStillBoulder(engine::Canvas& canvas, const GObstacle& o, double t) {
  const double r = o.w / 2;
  if (!(r > 0)) return;
  const double cx = o.x + r, cy = o.y + o.h / 2;

  // The shadow goes down before the body, which covers nearly all of it. Its tips lie about 1.06 r
  // from the centre and peep out at the sides.
  canvas.drawOval(engine::Rect::ltrb(cx - 0.8 * r, cy + 0.7 * r - 0.2 * r, cx + 0.8 * r, cy + 0.7 * r + 0.2 * r),
                  engine::Paint::fill(0x44000000));

  engine::Paint body;
  body.shader = engine::RadialGradient{{cx - 0.3 * r, cy - 0.3 * r}, 1.2 * r, {0xFFB5A08A, 0xFF7A6045, 0xFF3D2A14}, {}};
  canvas.drawCircle({cx, cy}, r, body);

  // The spokes show the turning; kept inside the body.
  if (r > 1) {
    canvas.save();
    // Clipping comes before the rotation, so the clip box stays upright while the spokes turn. It
    // matters for small stones: a spoke reaches 0.85 r, which passes r - 1 once r is below about
    // 6.7.
    canvas.clipRect(engine::Rect::ltrb(cx - (r - 1), cy - (r - 1), cx + (r - 1), cy + (r - 1)));
    canvas.translate(cx, cy);
    canvas.rotate(3.5 * t);
    const engine::Paint spoke = engine::Paint::stroke(0x55000000, 3);
    for (int q = 0; q < 4; ++q) {
      const double a = q * M_PI / 2;
      const double c = std::cos(a), s = std::sin(a);
      canvas.drawLine({c * 0.2 * r, s * 0.2 * r}, {c * 0.85 * r, s * 0.85 * r}, spoke);
    }
    canvas.restore();
  }

  // The outline follows the restore, so it is neither clipped nor turned, and it covers the seam
  // between body and shadow.
  canvas.drawCircle({cx, cy}, r, engine::Paint::stroke(0xFF1A0D00, 2));
}

// A seed from a world x: its integer part, 0 for what has none.
long seedOf(double x) {
  // Converting NaN, an infinity or a double beyond the integer's range is undefined, so these are
  // dealt with before the cast. Truncation goes toward zero: 12.9 gives 12 and -12.9 gives -12.
  if (!std::isfinite(x)) return 0;
  return static_cast<long>(std::clamp(std::trunc(x), -1e15, 1e15));
}

}  // namespace

// Sideways shake of a falling platform that is being stood on but has not let go yet. The swing
// grows from 1.5 to 5 times worldScale as standTime nears fallDelay: halfway through, it is 3.25.
// Without a positive delay it is at full strength at once. Only the drawing uses the shift here;
// the platform's own x is untouched.
double GamePainter::fallingShakeDx(const GPlatform& p) const {
  if (p.kind != PlatformKind::falling || p.falling || !(p.standTime > 0)) return 0;
  const double progress = p.fallDelay > 0 ? std::clamp(p.standTime / p.fallDelay, 0.0, 1.0) : 1.0;
  return std::sin(38 * p.standTime) * (3.5 * progress + 1.5) * worldScale;
}

void GamePainter::drawPlatforms(engine::Canvas& canvas) const {
  for (const auto& platform : *platforms) {
    if (!platform || platform->isGround || platform->fallen) continue;
    const GPlatform& p = *platform;
    const double dx = fallingShakeDx(p);
    // The same unchanged dx decides both the save here and the restore below, so the two stay
    // paired.
    if (dx != 0) {
      canvas.save();
      canvas.translate(dx, 0);
    }
    if (!hasPixels(platformImage)) {
      canvas.drawRRect({p.x, p.y, p.w, p.h}, 4, engine::Paint::fill(p.color));
    } else if (p.h > 0 && p.w > 0) {
      // Tiles at the platform's height from its left end; the last shows only its left part.
      const double pw = platformImage->width(), ph = platformImage->height();
      // A tile keeps the picture's proportions. A 300 x 100 picture on a platform 20 high gives
      // tiles 60 wide, so a platform 150 wide takes 60, 60 and 30, the last reading just the left
      // 150 pixels of the picture.
      const double tileW = pw / ph * p.h;
      const double end = p.x + p.w;
      const engine::Paint paint = picturePaint(true);
      double u = p.x;
      for (int n = 0; n < kMaxPlatformTiles && u < end; ++n, u += tileW) {
        const double drawn = std::min(tileW, end - u);
        canvas.drawImageRect(*platformImage, {0, 0, drawn / tileW * pw, ph}, {u, p.y, drawn, p.h}, paint);
      }
    }
    if (dx != 0) canvas.restore();
  }
}

// Obstacles are painted in list order, so a later one covers an earlier one where they overlap.
void GamePainter::drawObstacles(engine::Canvas& canvas) const {
  const double s = worldScale;
  const double t = boulderTime;
  for (const auto& obstacle : *obstacles) {
    if (!obstacle) continue;
    const GObstacle& o = *obstacle;
    const engine::Rect box{o.x, o.y, o.w, o.h};
    switch (o.type) {
      case ObstacleType::pit:
        break;  // drawn with the pit stones

      case ObstacleType::moor: {
        const bool picture = hasPixels(moorImage);
        // Canvas units per picture pixel, used to put the picture's water row on waterY. For a 400
        // pixel picture on a bog 200 wide, g is 0.5, and a water row at 60 puts the top 30 above
        // waterY. The picture's height follows its proportions; o.h serves the plain rectangle
        // alone.
        const double g = picture ? o.w / moorImage->width() : bgScale;
        const double waterY = moorFloorLinePx ? groundY + moorWaterOffset * bgScale : groundY + 20 * s;
        const double top = waterY - g * moorWaterLinePx;
        if (picture)
          canvas.drawImage(*moorImage,
                           engine::Rect::ltrb(o.x, top, o.x + o.w,
                                              top + o.w / moorImage->width() * moorImage->height()),
                           picturePaint(true));
        else
          canvas.drawRect(engine::Rect::ltrb(o.x, top, o.x + o.w, top + o.h), engine::Paint::fill(0xFF3D5D2A));
        break;
      }

      case ObstacleType::totem: {
        // The obstacle's own picture comes first and the shared totem picture stands in when there
        // is none. The plain block appears when the chosen one has no pixels.
        engine::ImageRef picture = o.id ? imageIn(*totemImages, *o.id) : nullptr;
        if (!picture) picture = totemImage;
        if (hasPixels(picture))
          canvas.drawImage(*picture, box, picturePaint(false));
        else
          canvas.drawRRect(box, 4, engine::Paint::fill(0xFF5D3B1A));
        break;
      }

      case ObstacleType::slope: {
        engine::ImageRef picture = o.id ? imageIn(*slopeImages, *o.id) : nullptr;
        if (!picture) picture = stone32Image;
        if (hasPixels(picture)) {
          // Just the exact value "up_left" flips the picture; other values draw it as it is.
          const bool mirrored = o.slopeDir == "up_left";
          if (mirrored) {
            canvas.save();
            mirrorAbout(canvas, o.x + o.w / 2);
          }
          canvas.drawImage(*picture, box, picturePaint(true));
          if (mirrored) canvas.restore();
        } else {
          engine::Path tri;
          // The peak is given as shares of the box: with x = 100, w = 200 and peakT = 0.75 it
          // stands at x = 250, and peakDepth 0 puts it at the box's top.
          tri.moveTo(o.x, o.y + o.h)
              .lineTo(o.x + o.peakT * o.w, o.y + o.peakDepth * o.h)
              .lineTo(o.x + o.w, o.y + o.h)
              .close();
          engine::Paint shade;
          shade.shader = engine::LinearGradient{
              {o.x, o.y}, {o.x + o.w, o.y + o.h}, {0xFF9E8B72, 0xFF5C4A3A, 0xFF3A2818}, {0, 0.55, 1}};
          canvas.drawPath(tri, shade);
        }
        break;
      }

      case ObstacleType::boulder:
        drawStillBoulder(canvas, o, t);
        break;

      case ObstacleType::cart: {
        const engine::ImageRef sheet = o.id ? imageIn(*cartImages, *o.id) : nullptr;
        // A cart has no plain substitute, so without its sheet nothing is drawn.
        if (!hasPixels(sheet)) break;
        // At least one frame, so that a level giving zero or less cannot produce an empty frame
        // strip.
        const int frames = std::max(o.frames, 1);
        const int frame = loopFrame(t, o.frameSec, frames);
        canvas.save();
        if (o.tilt != 0) {
          // Tilted about its bottom centre, as the deck rides the ground.
          const double bx = o.x + o.w / 2, by = o.y + o.h;
          canvas.translate(bx, by);
          canvas.rotate(o.tilt);
          canvas.translate(-bx, -by);
        }
        // Being the last step set, the mirror acts first on the picture and the tilt then turns
        // the result. In the other order a cart facing left would lean the opposite way.
        if (o.dir < 0) mirrorAbout(canvas, o.x + o.w / 2);
        canvas.drawImageRect(*sheet, frameSrc(*sheet, frames, frame), box, picturePaint(true));
        canvas.restore();
        break;
      }
    }
  }
}

void GamePainter::drawScatterStones(engine::Canvas& canvas) const {
  for (const auto& stone : *decorStones) {
    if (!stone) continue;
    const engine::ImageRef picture = imageIn(*stoneImages, stone->id);
    if (!hasPixels(picture)) continue;
    const double k = pixelScale() * stone->zoom;
    const double w = picture->width() * k, h = picture->height() * k;
    // A stone's own groundY wins, with 0 meaning the level's ground. A positive yCorrect lifts it:
    // ground 600 and correction 5 put the bottom at 595.
    const double bottom = (stone->groundY != 0 ? stone->groundY : groundY) - stone->yCorrect;
    canvas.drawImage(*picture, engine::Rect::ltrb(stone->x - w / 2, bottom - h, stone->x + w / 2, bottom),
                     picturePaint(true));
  }
}

// Picks among the stone pictures that have pixels, packed to the front of the array. The same seed
// can therefore give another stone once more pictures are loaded: seed 7 takes index 3 of four but
// index 1 of three. Null comes back when there are none, which also avoids a modulo by zero.
engine::ImageRef GamePainter::pickPitStone(long seed) const {
  engine::ImageRef candidates[4];
  size_t n = 0;
  for (const engine::ImageRef& img : {stone1Image, stone2Image, stone3Image, stone4Image})
    if (hasPixels(img)) candidates[n++] = img;
  if (n == 0) return nullptr;
  // |seed| taken unsigned, so the most negative seed has a magnitude too.
  const uint64_t magnitude = seed < 0 ? uint64_t(0) - uint64_t(seed) : uint64_t(seed);
  return candidates[magnitude % n];
}

// Two ways to dress a pit: if either edge picture is loaded, edges alone are used and the method
// returns; otherwise single stones are set at both sides.
void GamePainter::drawPitStones(engine::Canvas& canvas, engine::Size size) const {
  const double H = size.height;
  const double s = worldScale;
  const double rim = game_screen::kPitRim * s;
  const double a = kBgGroundRow * H;
  const bool leftEdge = hasPixels(pitLeftImage), rightEdge = hasPixels(pitRightImage);

  if (leftEdge || rightEdge) {
    for (const auto& obstacle : *obstacles) {
      if (!obstacle || obstacle->type != ObstacleType::pit) continue;
      const GObstacle& pit = *obstacle;
      // Stretched to the full height at background scale, its ground row on the pit's rim.
      auto edge = [&](const engine::ImageRef& img, double at, double groundAt) {
        // Pixel width times H / 1024, the same scale as the height. The picture is centred on the
        // pit's edge, but its height is taken from the terrain one rim further in.
        const double w = img->width() * H / 1024;
        const double top = terrainYAt(groundAt) - a;
        canvas.drawImage(*img, engine::Rect::ltrb(at - w / 2, top, at + w / 2, top + H), picturePaint(true));
      };
      if (leftEdge) edge(pitLeftImage, pit.x, pit.x + rim);
      if (rightEdge) edge(pitRightImage, pit.x + pit.w, pit.x + pit.w - rim);
    }
    return;
  }

  if (!hasPixels(stone1Image) && !hasPixels(stone2Image)) return;
  const double hs = 0.22 * (H - groundY + a);
  if (!(hs > 0)) return;
  for (const auto& obstacle : *obstacles) {
    if (!obstacle || obstacle->type != ObstacleType::pit) continue;
    const GObstacle& pit = *obstacle;
    const double openL = pit.x + rim, openR = pit.x + pit.w - rim;
    // A pit no wider than its two rims has no opening and gets no stones.
    if (!(openL < openR)) continue;
    // Seeding from the position keeps a pit's stones the same from frame to frame.
    const long seed = seedOf(pit.x);
    // Each stone overlaps the opening by a fifth of its width.
    if (const engine::ImageRef left = pickPitStone(seed)) {
      const double w = double(left->width()) / left->height() * hs;
      // With an opening from 300 and a stone 50 wide, r is 310 and the stone spans 260 to 310, so
      // 10 hang over the hole.
      const double r = openL + 0.2 * w;
      canvas.drawImage(*left, engine::Rect::ltrb(r - w, groundY - hs, r, groundY), picturePaint(true));
    }
    // Flipping some bits gives the right side its own seed, so the two stones can differ, though
    // they may still match.
    if (const engine::ImageRef right = pickPitStone(seed ^ 0x5A5A)) {
      const double w = double(right->width()) / right->height() * hs;
      const double l = openR - 0.2 * w;
      canvas.drawImage(*right, engine::Rect::ltrb(l, groundY - hs, l + w, groundY), picturePaint(true));
    }
  }
}

}  // namespace orvanta
