// The level's landmarks: trees, the start and exit buildings with their flames and the heat haze in
// their openings, the portals to side levels with theirs, and the finish and exam flags.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"

namespace orvanta {

using namespace game_painter;

namespace {

using engine::Point;
using Polygon = std::vector<Point>;
using Polygons = std::vector<Polygon>;

// The two flag colours tint the painted pennant in drawFlagTexture; a flag that has a picture
// ignores them.
constexpr engine::Color kFinishGreen = 0xFF00C853;
constexpr engine::Color kExamPurple = 0xFFAB47BC;
constexpr engine::Color kPoleBrown = 0xFF8B6914;
// Where the exit building stands beyond the exam point, design pixels.
constexpr double kExitBeyondExam = 500;
// The only side level whose buildings burn without a setting of their own.
constexpr const char* kBurningSideLevel = "level27a";
// Haze strips are 5 world pixels apart; an opening taller than this many strips is not hazed below.
constexpr int kMaxHazeStrips = 2048;

// ---- openings, in picture pixels ----

const Polygon& darkagesArch() {
  // Shared by the portal, cave start and cave exit tables, so moving a point here moves the haze
  // in all three.
  static const Polygon p{{240, 165}, {282, 152}, {325, 160}, {359, 189}, {376, 213}, {387, 277},
                         {386, 337}, {385, 430}, {193, 433}, {194, 335}, {200, 241}, {214, 199}};
  return p;
}
const Polygon& carthageArch() {
  // Also used by all three tables. The start building adds a second opening of its own beside it.
  static const Polygon p{{142, 409}, {129, 348}, {136, 131}, {171, 84}, {226, 81}, {261, 133}, {266, 393}, {244, 434}};
  return p;
}
const Polygon& myonnesusArch() {
  // Used for the portal and the exit; the start building of this theme has a separate outline in
  // its table.
  static const Polygon p{{195, 595}, {203, 307}, {214, 204}, {261, 142}, {320, 131},
                         {370, 170}, {388, 226}, {385, 572}, {342, 615}};
  return p;
}

// Keyed by portal id and built once, on the first call. A portal whose id is absent gets no haze.
const std::map<std::string, Polygons>& portalOpenings() {
  static const std::map<std::string, Polygons> table{
      {"portal_darkages", {darkagesArch()}},
      {"portal_carthage", {carthageArch()}},
      {"portal_myonnesus", {myonnesusArch()}},
  };
  return table;
}

// Two of these buildings have two openings. Each polygon is clipped and hazed separately, so they
// may overlap.
const std::map<std::string, Polygons>& caveStartOpenings() {
  static const std::map<std::string, Polygons> table{
      {"cave_start_darkages",
       {darkagesArch(),
        {{375, 153}, {404, 160}, {432, 187}, {452, 225}, {462, 447}, {288, 447},
         {274, 429}, {273, 263}, {281, 236}, {282, 207}, {312, 165}, {357, 150}}}},
      {"cave_start_carthage",
       {carthageArch(),
        {{105, 437}, {91, 388}, {94, 130}, {123, 83}, {166, 79}, {207, 106}, {227, 189}, {220, 396}, {206, 436}}}},
      {"cave_start_myonnesus",
       {{{200, 624}, {164, 581}, {165, 218}, {222, 133}, {285, 142}, {336, 222}, {349, 576}, {326, 624}}}},
  };
  return table;
}

const std::map<std::string, Polygons>& caveExitOpenings() {
  static const std::map<std::string, Polygons> table{
      {"cave_exit_darkages", {darkagesArch()}},
      {"cave_exit_carthage", {carthageArch()}},
      {"cave_exit_myonnesus", {myonnesusArch()}},
  };
  return table;
}

// Unknown ids and empty lists both come back as null, so callers need one test. The pointer stays
// valid because the tables are function statics that live until the program ends.
const Polygons* openingsIn(const std::map<std::string, Polygons>& table, const std::string& id) {
  auto it = table.find(id);
  return it == table.end() || it->second.empty() ? nullptr : &it->second;
}

// ---- built-in flames, anchors in picture pixels ----

// The buildings' and portals' flames all jitter 20 pixels wide.
FireConfig torch(int count, double cycle, double riseH, double baseRadius, std::vector<Point> anchors) {
  return flameConfig(count, cycle, riseH, 20, baseRadius, std::move(anchors));
}

// Keyed by the full portal id, whereas the cave tables below are keyed by the bare theme name that
// drawOneCave takes from parallaxTheme.
const std::map<std::string, FireConfig>& portalFirePresets() {
  static const std::map<std::string, FireConfig> table{
      {"portal_knossos", torch(7, 1.1, 92, 14, {{145, 679}, {459, 680}})},
      {"portal_xerxes", torch(10, 1.2, 70, 30, {{86, 640}, {350, 662}})},
  };
  return table;
}

const std::map<std::string, FireConfig>& caveStartFirePresets() {
  static const std::map<std::string, FireConfig> table{
      {"knossos", torch(15, 1.1, 100, 30, {{229, 330}, {705, 352}})},
  };
  return table;
}

const std::map<std::string, FireConfig>& caveExitFirePresets() {
  static const std::map<std::string, FireConfig> table{
      {"knossos", torch(15, 1.1, 100, 30, {{136, 353}, {615, 326}})},
  };
  return table;
}

// The exit repeats the numbers of the portal_xerxes preset as a separate copy, so changing one
// leaves the other as it was.
const FireConfig& burningSideLevelFire(bool isStart) {
  static const FireConfig start = torch(10, 1.2, 70, 30, {{171, 661}, {438, 641}});
  static const FireConfig exit = torch(10, 1.2, 70, 30, {{86, 640}, {350, 662}});
  return isStart ? start : exit;
}

const FireConfig* fireIn(const std::map<std::string, FireConfig>& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

// ---- placement ----

bool finite(double v) { return std::isfinite(v); }

// A picture drawn with `k` world pixels per picture pixel, its top left at (left, top).
struct Placed {
  // Keeping the scale together with the corner lets flames and openings, given in picture pixels,
  // land on the same spots of the picture at whatever size it is drawn.
  double left, top, k, w, h;
  engine::Rect rect() const { return {left, top, w, h}; }
  // With left = 100 and k = 0.5, picture column 240 lands at world x = 220.
  Point at(Point picturePx) const { return {left + picturePx.x * k, top + picturePx.y * k}; }
};

// Centred on x with its bottom at `bottom`; none for a scale or position that cannot be drawn.
std::optional<Placed> bottomCentred(const engine::Image& img, double x, double bottom, double k) {
  // `!(k > 0)` turns away NaN along with zero and negative scales.
  if (!(k > 0) || !finite(k) || !finite(x) || !finite(bottom)) return std::nullopt;
  const double w = img.width() * k, h = img.height() * k;
  // Finite factors can still overflow to infinity when multiplied, so the products are checked
  // again.
  if (!finite(w) || !finite(h)) return std::nullopt;
  return Placed{x - w / 2, bottom - h, k, w, h};
}

engine::Paint filtered(engine::FilterQuality quality) {
  engine::Paint p;
  p.filter = quality;
  return p;
}

// `placed` is set only alongside a usable picture, so callers that have checked `placed` may
// dereference `picture`.
struct Building {
  engine::ImageRef picture;
  std::optional<Placed> placed;
};

// Both the building pass and the haze pass get their position here. They must agree, or the haze
// would show a shifted copy of the picture inside the opening.
Building placeBuilding(const GamePainter& g, bool isStart, double x) {
  const engine::ImageRef& picture = isStart ? g.caveStartImage : g.caveExitImage;
  if (!hasPixels(picture)) return {};
  const double s = g.worldScale;
  const double zoom = isStart ? g.caveStartZoom : g.caveExitZoom;
  const double yCorrect = isStart ? g.caveStartYCorrect : g.caveExitYCorrect;
  // A positive correction sinks the building into the ground.
  return {picture, bottomCentred(*picture, x, g.terrainYAt(x) + yCorrect * s, s * zoom)};
}

// Here a positive yCorrect raises the picture and is not multiplied by worldScale, the reverse of
// the buildings on both counts. At zoom 1 and world scale 1 a picture pixel covers half a world
// pixel.
std::optional<Placed> placePortal(const GamePainter& g, const GPortal& portal, const engine::Image& picture) {
  return bottomCentred(picture, portal.x, g.terrainYAt(portal.x) - portal.yCorrect, 0.5 * g.worldScale * portal.zoom);
}

// Folds a missing picture and one without pixels into null, so the three portal passes need a
// single test.
engine::ImageRef portalPicture(const GamePainter& g, const GPortal& portal) {
  engine::ImageRef picture = imageIn(*g.portalImages, portal.id);
  return hasPixels(picture) ? picture : nullptr;
}

double startX(const GamePainter& g) { return g.playerStartX; }
// The offset grows with the world: examX = 3000 at a scale of 1.5 puts the exit at 3750.
double exitX(const GamePainter& g) { return g.examX + kExitBeyondExam * g.worldScale; }

}  // namespace

void GamePainter::drawTrees(engine::Canvas& canvas) const {
  const double u = pixelScale();
  for (const auto& tree : *trees) {
    if (!tree) continue;
    const engine::ImageRef picture = imageIn(*treeImages, tree->id);
    if (!hasPixels(picture)) continue;
    // A tree without its own ground stands on the ground line, whatever the terrain does there.
    const double ground = tree->groundY != 0 ? tree->groundY : groundY;
    // A positive groundOffset lifts the tree. It is scaled by pixelScale like the picture, but
    // tree->zoom does not affect it.
    const auto placed = bottomCentred(*picture, tree->x, ground - tree->groundOffset * u, u * tree->zoom);
    if (!placed) continue;
    canvas.drawImage(*picture, placed->rect(), filtered(engine::FilterQuality::medium));
  }
}

void GamePainter::drawCaves(engine::Canvas& canvas) const {
  drawOneCave(canvas, true, startX(*this));
  drawOneCave(canvas, false, exitX(*this));
}

// Draws the building first and its flames over it. A building that cannot be placed gets no flames
// either.
void GamePainter::drawOneCave(engine::Canvas& canvas, bool isStart, double x) const {
  const Building b = placeBuilding(*this, isStart, x);
  if (!b.placed) return;
  canvas.drawImage(*b.picture, b.placed->rect(), picturePaint(true));

  // The level's own setting wins, then the special side level, then the theme's preset. A setting
  // without anchors still counts as set, so it leaves the building without flames instead of
  // falling back.
  const std::optional<FireConfig>& own = isStart ? caveStartFire : caveExitFire;
  const FireConfig* fire = nullptr;
  if (own)
    fire = &*own;
  else if (levelFile == kBurningSideLevel)
    fire = &burningSideLevelFire(isStart);
  else
    fire = fireIn(isStart ? caveStartFirePresets() : caveExitFirePresets(), parallaxTheme);
  if (!fire) return;
  for (const Point& anchor : fire->anchors) {
    const Point at = b.placed->at(anchor);
    // Passing the picture's scale makes rise, sway and radius count in picture pixels, so the
    // flames grow with the building's zoom.
    drawFireParticles(canvas, *fire, at.x, at.y, b.placed->k);
  }
}

// Works on top of drawCaves: the haze redraws the building's own pixels, so it has to run after
// that pass to be seen.
void GamePainter::drawCaveShimmer(engine::Canvas& canvas) const {
  drawOneCaveShimmer(canvas, true, startX(*this));
  drawOneCaveShimmer(canvas, false, exitX(*this));
}

void GamePainter::drawOneCaveShimmer(engine::Canvas& canvas, bool isStart, double x) const {
  // Looked up by the building's picture id, not by theme as the flames are. The lookup comes first
  // because most of the work can be skipped when there is no opening.
  const Polygons* openings =
      isStart ? openingsIn(caveStartOpenings(), caveStartId) : openingsIn(caveExitOpenings(), caveExitId);
  if (!openings) return;
  const Building b = placeBuilding(*this, isStart, x);
  if (!b.placed) return;
  drawShimmerInOpenings(canvas, *b.picture, *openings, b.placed->left, b.placed->top, b.placed->k);
}

void GamePainter::drawPortals(engine::Canvas& canvas) const {
  for (const auto& portal : *portals) {
    if (!portal) continue;
    const engine::ImageRef picture = portalPicture(*this, *portal);
    if (!picture) continue;
    if (const auto placed = placePortal(*this, *portal, *picture))
      canvas.drawImage(*picture, placed->rect(), picturePaint(true));
  }
}

// A separate pass over the portals, so the flames can be layered apart from the pictures. Portals
// without a preset are dropped before their picture is looked up.
void GamePainter::drawPortalFire(engine::Canvas& canvas) const {
  for (const auto& portal : *portals) {
    if (!portal) continue;
    const FireConfig* fire = fireIn(portalFirePresets(), portal->id);
    if (!fire || fire->anchors.empty()) continue;
    const engine::ImageRef picture = portalPicture(*this, *portal);
    if (!picture) continue;
    const auto placed = placePortal(*this, *portal, *picture);
    if (!placed) continue;
    for (const Point& anchor : fire->anchors) {
      const Point at = placed->at(anchor);
      drawFireParticles(canvas, *fire, at.x, at.y, placed->k);
    }
  }
}

// Repeats the placement of drawPortals through placePortal, which keeps the swaying strips lined
// up with the picture already on the canvas.
void GamePainter::drawPortalShimmer(engine::Canvas& canvas) const {
  for (const auto& portal : *portals) {
    if (!portal) continue;
    const Polygons* openings = openingsIn(portalOpenings(), portal->id);
    if (!openings) continue;
    const engine::ImageRef picture = portalPicture(*this, *portal);
    if (!picture) continue;
    if (const auto placed = placePortal(*this, *portal, *picture))
      drawShimmerInOpenings(canvas, *picture, *openings, placed->left, placed->top, placed->k);
  }
}

// Takes polygons in picture pixels together with the corner and scale the picture was drawn with.
// For each opening it clips to the outline, redraws the picture in swaying strips, then may lay a
// glint over it.
void GamePainter::drawShimmerInOpenings(engine::Canvas& canvas, const engine::Image& picture,
                                        const std::vector<std::vector<Point>>& polygons, double left, double top,
                                        double scale) const {
  const double k = scale;
  // The scale is a divisor below, when world rows are turned back into picture rows, so it must be
  // positive and finite.
  if (!(k > 0) || !finite(k) || !finite(left) || !finite(top)) return;
  const double t = finite(boulderTime) ? boulderTime : 0;
  // Position within the glint's sweep. At 0.22 per second a full round of 2.6 takes about 11.8 s,
  // and the part below 1, where the glint shows, about 4.5 s.
  double q = std::fmod(0.22 * t, 2.6);
  if (q < 0) q += 2.6;

  for (const Polygon& polygon : polygons) {
    if (polygon.empty()) continue;
    // Bounding box in picture pixels, started from the first point, which is why empty polygons
    // are skipped above. The strips use it as their source columns.
    double minX = polygon.front().x, maxX = minX, minY = polygon.front().y, maxY = minY;
    for (const Point& p : polygon) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const engine::Rect r = engine::Rect::ltrb(left + minX * k, top + minY * k, left + maxX * k, top + maxY * k);
    const double w = r.w;
    // Outlines that collapse to a line have nothing to fill and are skipped before anything is
    // saved on the canvas.
    if (!(w > 0) || !(r.h > 0) || !finite(w) || !finite(r.h)) continue;

    engine::Path clip;
    std::vector<Point> mapped;
    mapped.reserve(polygon.size());
    for (const Point& p : polygon) mapped.push_back({left + p.x * k, top + p.y * k});
    clip.addPolygon(mapped, true);
    canvas.save();
    // Keeps the swayed strips and the glint inside the outline; without it the shifted pixels
    // would smear over the masonry around the opening.
    canvas.clipPath(clip, true);

    // Heat haze: the opening's own pixels, strip by strip, swayed by a wave that runs up the opening.
    const double stripRows = 5 / k + 1;
    const engine::Paint haze = filtered(engine::FilterQuality::low);
    // The cap bounds the work for a hugely scaled picture: 2048 strips cover 10240 world pixels.
    for (int n = 0; n < kMaxHazeStrips; ++n) {
      const double y = r.y + 5.0 * n;
      if (!(y < r.bottom())) break;
      // Turns the strip's world y back into a picture row. Strips are 5 apart but drawn 6 high,
      // and the extra source row feeds that overlap, which hides seams. At k = 0.5 a strip takes
      // 11 picture rows.
      const double row = (y - top) / k;
      // The sway reaches 2.6 picture pixels either way. Neighbouring strips differ in phase by 0.3
      // radians, and since time is added to the phase the wave moves towards smaller y, about one
      // beat every 2.6 s.
      const double dx = 2.6 * k * std::sin(0.06 * (y - r.y) + 2.4 * t);
      canvas.drawImageRect(picture, engine::Rect::ltrb(minX, row, maxX, row + stripRows), {r.x + dx, y, w, 6}, haze);
    }

    // Glint: a faint diagonal band crossing from left to right in the first part of each sweep.
    if (q < 1) {
      // The band's centre starts 0.3 widths left of the opening at q = 0, is in the middle at q =
      // 0.5 and ends 0.3 widths past the right edge at q = 1.
      const double cx = r.x - 0.3 * w + 1.6 * w * q;
      // Brightness rises from zero to 0.22 at mid-sweep and back, so the glint does not pop in or
      // out when q wraps.
      const double peak = std::clamp(0.22 * std::sin(M_PI * q), 0.0, 1.0);
      const engine::Color white = 0xFFFFFFFF;
      engine::Paint band;
      band.blend = engine::BlendMode::plus;
      band.shader = engine::LinearGradient{{cx - 0.16 * w, r.y},
                                           {cx + 0.16 * w, r.bottom()},
                                           {white.withOpacity(0), white.withOpacity(peak), white.withOpacity(0)},
                                           {0, 0.5, 1}};
      canvas.drawRect(r, band);
    }
    // Undoes this opening's clip; otherwise the next polygon would be cut down to its overlap with
    // this one.
    canvas.restore();
  }
}

void GamePainter::drawFinish(engine::Canvas& canvas) const {
  // Sub-levels show no flags at all, not even those in the list.
  if (inSubLevel) return;
  // With no flags listed, the two standard ones stand at finishX and examX. A single listed flag
  // is enough to replace both.
  if (flags->empty()) {
    drawFlagTexture(canvas, flagImage1, kFinishGreen, finishX);
    drawFlagTexture(canvas, flagImage2, kExamPurple, examX);
    return;
  }
  for (const auto& flag : *flags) {
    if (!flag) continue;
    // Any role other than "exam" is drawn as a finish flag.
    const bool exam = flag->role == "exam";
    engine::ImageRef picture = imageIn(*flagImages, flag->id);
    // A flag without a usable picture of its own borrows the standard one for its role. If that is
    // missing as well, drawFlagTexture paints a pole and pennant.
    if (!hasPixels(picture)) picture = exam ? flagImage2 : flagImage1;
    drawFlagTexture(canvas, picture, exam ? kExamPurple : kFinishGreen, flag->x, flag->zoom, flag->yCorrect);
  }
}

void GamePainter::drawFlagTexture(engine::Canvas& canvas, const engine::ImageRef& picture, engine::Color colour,
                                  double x, double zoom, double yCorrect) const {
  // A positive yCorrect raises the flag, in world pixels that neither zoom nor worldScale changes.
  const double base = terrainYAt(x) - yCorrect;
  // A share of the screen's ground line, not of the world scale.
  const double f = 0.35 * groundY * zoom;
  // With groundY = 600 and zoom 1 the flag is 210 high, so its top is 210 above its base.
  const double top = base - f;
  if (!finite(x) || !finite(base) || !finite(top)) return;

  if (hasPixels(picture)) {
    if (!(f > 0)) return;
    const double w = double(picture->width()) / picture->height() * f;
    // Puts x 5% of the way into the picture instead of at its centre, so the flag extends mainly
    // to the right of its point.
    const double l = x - 0.05 * w;
    canvas.drawImage(*picture, engine::Rect::ltrb(l, top, l + w, base), picturePaint(true));
    return;
  }
  canvas.drawLine({x, top}, {x, base}, engine::Paint::stroke(kPoleBrown, 5));
  engine::Path pennant;
  // The pennant is a fixed 60 × 40 world pixels; zoom changes the length of the pole but not the
  // cloth.
  pennant.moveTo(x, top).lineTo(x + 60, top + 20).lineTo(x, top + 40).close();
  canvas.drawPath(pennant, engine::Paint::fill(colour));
}

}  // namespace orvanta
