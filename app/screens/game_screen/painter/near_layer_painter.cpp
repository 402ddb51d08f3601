// The near background fitted to the ground: its clip below the terrain with the pits open (or the
// flat ground with pit holes and, in one side level, wedges beside them), the skirt that fills the
// ground under the picture, and the ground-edge strip laid along the terrain in world space.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"

namespace orvanta {

using namespace game_painter;

namespace {

// The near picture's top lies 350 of its 1024 rows above the ground.
constexpr double kNearTopRows = contracts::kNearGroundRow;
// Pit-edge pictures are measured against a background 1024 rows high.
constexpr double kPitCutRows = 1024;
// How far inside each pit edge the opening starts, design pixels.
constexpr double kPitInset = 25;
// The skirt repeats the picture's last 3 % above its lowest opaque row.
constexpr double kSkirtRows = 0.03;
// The near layer reaches this far below the canvas.
constexpr double kBelowCanvas = 100;
// Ground-edge strip: thickness, picture span above and below the line, the level run past both
// ends of the terrain (design pixels), the limit of the mitre factor, the clip's half extent.
constexpr double kStripThickness = 80;
constexpr double kStripAbove = 30, kStripBelow = 50;
constexpr double kStripRunOut = 3000;
constexpr double kMaxMitre = 4;
constexpr double kFar = 200000;
constexpr int kMaxTiles = 4096;

struct Opening {
  double o, e;
};

// Every pit's opening [o, e]; pits too narrow to open anything are left out.
std::vector<Opening> pitOpenings(const GamePainter::Items<GObstacle>& obstacles, double s) {
  std::vector<Opening> out;
  for (const auto& obstacle : obstacles) {
    if (!obstacle || obstacle->type != ObstacleType::pit) continue;
    const double o = obstacle->x + kPitInset * s, e = obstacle->x + obstacle->w - kPitInset * s;
    if (e > o && std::isfinite(o) && std::isfinite(e)) out.push_back({o, e});
  }
  return out;
}

void appendPath(engine::Path& to, const engine::Path& from) {
  for (const auto& c : from.cmds()) {
    switch (c.verb) {
      case engine::Path::Verb::move: to.moveTo(c.p[0].x, c.p[0].y); break;
      case engine::Path::Verb::line: to.lineTo(c.p[0].x, c.p[0].y); break;
      case engine::Path::Verb::quad: to.quadTo(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y); break;
      case engine::Path::Verb::cubic:
        to.cubicTo(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
        break;
      case engine::Path::Verb::close: to.close(); break;
    }
  }
}

// An angle brought into (-pi, pi].
double wrapAngle(double a) { return std::atan2(std::sin(a), std::cos(a)); }

double mitre(double turn) { return std::clamp(std::tan(wrapAngle(turn) / 2), -kMaxMitre, kMaxMitre); }

}  // namespace

engine::Path GamePainter::bgNearClip(double W, double H) const {
  engine::Path path;
  if (!std::isfinite(camX) || !std::isfinite(camY) || !std::isfinite(groundY) || !std::isfinite(W) ||
      !std::isfinite(H))
    return path;
  std::vector<Opening> pits = pitOpenings(*obstacles, worldScale);

  if (terrain->empty()) {
    const double top = groundY - kNearTopRows * H;
    path.evenOdd = true;
    path.addRect(engine::Rect::ltrb(0, top, W, H));
    const bool wedges = levelFile == std::string("level43a");
    // Holes wholly off the canvas change nothing that shows.
    auto addHole = [&](const engine::Path& hole) {
      const engine::Rect b = hole.bounds();
      if (!hole.empty() && b.right() >= 0 && b.left() <= W) appendPath(path, hole);
    };
    for (const Opening& pit : pits) {
      engine::Path hole;
      hole.addRect(engine::Rect::ltrb(pit.o - camX, top, pit.e - camX, H));
      addHole(hole);
      if (!wedges) continue;
      if (hasPixels(pitLeftImage)) addHole(bgNearPitCut(pitLeftImage, false, pit.o, top, H));
      if (hasPixels(pitRightImage)) addHole(bgNearPitCut(pitRightImage, true, pit.e, top, H));
    }
    return path;
  }

  // The ground region between the screen's edges with every pit opening taken out: the pits share
  // the ground's outline and bottom, so what is left is the ground over the stretches between them.
  const double left = camX, right = camX + W;
  const double bottom = kBelowCanvas + H + camY;
  std::sort(pits.begin(), pits.end(), [](const Opening& a, const Opening& b) { return a.o < b.o; });
  auto addGround = [&](double a, double b) {
    if (!(b > a)) return;
    path.moveTo(a - camX, terrainYAt(a) + camY);
    for (const engine::Point& p : *terrain)
      if (p.x > a && p.x < b) path.lineTo(p.x - camX, p.y + camY);
    path.lineTo(b - camX, terrainYAt(b) + camY);
    path.lineTo(b - camX, bottom);
    path.lineTo(a - camX, bottom);
    path.close();
  };
  double from = left;
  for (const Opening& pit : pits) {
    if (pit.e <= from || pit.o >= right) continue;
    addGround(from, std::min(pit.o, right));
    from = std::max(from, pit.e);
    if (from >= right) break;
  }
  addGround(from, right);
  return path;
}

engine::Path GamePainter::bgNearPitCut(const engine::ImageRef& image, bool mirrored, double edgeX, double top,
                                       double height) const {
  engine::Path path;
  if (!hasPixels(image)) return path;
  const double d = std::min(image->width() * height / kPitCutRows, groundY - top);
  if (!(d > 0) || !std::isfinite(d)) return path;
  const double a = edgeX - camX;
  const double g = mirrored ? a + d : a - d;
  path.moveTo(a, top).lineTo(g, top).lineTo(g, groundY - d).lineTo(a, groundY).close();
  return path;
}

void GamePainter::drawBgNearSkirt(engine::Canvas& canvas, double top, double height, double width,
                                  double bottom) const {
  if (!hasPixels(bgNearImage)) return;
  const double fraction = std::isfinite(bgNearOpaqueFraction) ? std::clamp(bgNearOpaqueFraction, 0.0, 1.0) : 1.0;
  const double y0 = top + height * fraction;
  if (!(bottom > y0)) return;
  const double ph = bgNearImage->height();
  const double srcTop = std::max(fraction - kSkirtRows, 0.0) * ph, srcBottom = fraction * ph;
  if (!(srcBottom > srcTop)) return;
  const engine::Rect src = engine::Rect::ltrb(0, srcTop, bgNearImage->width(), srcBottom);
  drawTiledPart(canvas, *bgNearImage, src, height / ph * bgNearImage->width(), camX, width, y0 - 1, bottom);
}

void GamePainter::drawBgNear2(engine::Canvas& canvas) const {
  if (!hasPixels(bgNear2Image) || terrain->empty()) return;
  const double s = worldScale;
  const double T = kStripThickness * s;
  const double F = T / bgNear2Image->height() * bgNear2Image->width();
  if (!(T > 0) || !std::isfinite(T) || !(F > 0) || !std::isfinite(F)) return;

  engine::Path pitClip;
  pitClip.evenOdd = true;
  pitClip.addRect(engine::Rect::ltrb(-kFar, -kFar, kFar, kFar));
  for (const Opening& pit : pitOpenings(*obstacles, s)) pitClip.addRect(engine::Rect::ltrb(pit.o, -kFar, pit.e, kFar));
  canvas.save();
  canvas.clipPath(pitClip);

  struct Segment {
    engine::Point a;
    double angle, len;
  };
  std::vector<Segment> segments;
  segments.reserve(terrain->size() + 1);
  engine::Point prev{terrain->front().x - kStripRunOut * s, terrain->front().y};
  auto addTo = [&](engine::Point next) {
    const double dx = next.x - prev.x, dy = next.y - prev.y;
    const double len = std::hypot(dx, dy);
    if (len >= 1 && std::isfinite(len)) segments.push_back({prev, std::atan2(dy, dx), len});
    prev = next;
  };
  for (const engine::Point& p : *terrain) addTo(p);
  addTo({terrain->back().x + kStripRunOut * s, terrain->back().y});

  // Everything a segment draws stays within its mitred band, less than 5 T from its ends; those
  // wholly beside the screen (the canvas under the camera's shift) are skipped.
  const double margin = 5 * T + 2;
  const double seeLeft = camX - margin, seeRight = camX + canvas.width() + margin;
  engine::Paint paint = picturePaint(false);
  const size_t last = segments.empty() ? 0 : segments.size() - 1;
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& seg = segments[i];
    const double endX = seg.a.x + std::cos(seg.angle) * seg.len;
    if (std::max(seg.a.x, endX) < seeLeft || std::min(seg.a.x, endX) > seeRight) continue;
    const double k0 = i == 0 ? 0 : mitre(seg.angle - segments[i - 1].angle);
    const double k1 = i == last ? 0 : -mitre(segments[i + 1].angle - seg.angle);

    canvas.save();
    canvas.translate(seg.a.x, seg.a.y);
    canvas.rotate(seg.angle);
    engine::Path band;
    band.moveTo(k0 * (-0.5 * T), -0.5 * T)
        .lineTo(seg.len + k1 * (-0.5 * T), -0.5 * T)
        .lineTo(seg.len + k1 * T, T)
        .lineTo(k0 * T, T)
        .close();
    canvas.clipPath(band, true);
    const double extra = std::max(std::abs(k0), std::abs(k1)) * T;
    double phase = std::fmod(seg.a.x, F);
    if (phase < 0) phase += F;
    double u = -phase;
    if (u > -extra) u -= std::ceil((u + extra) / F) * F;
    for (int n = 0; n < kMaxTiles && u < seg.len + extra; ++n, u += F)
      canvas.drawImage(*bgNear2Image, engine::Rect::ltrb(u, -kStripAbove * s, u + F, kStripBelow * s), paint);
    canvas.restore();
  }
  canvas.restore();
}

}  // namespace orvanta
