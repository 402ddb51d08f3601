// The greece3 theme: Athens in its classical age. The Acropolis on its rock with the great temple
// of Athena, the gateway and the small Ionic temple, the theatre cut into the slope below; the
// market square with its colonnaded hall and the temple on the hill above it; houses with red
// tiles, olive groves and cypresses; white marble under a deep blue sky, the sea and the violet
// hills beyond. The people are the Greek ones of the first Greek theme; this theme draws places.
#include <array>
#include <cmath>
#include <string>

#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/greece3/greece3_motifs.h"
#include "tools/art/themes/greece3/greece3_palette.h"

namespace orvanta::art::greece3 {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"greece3"};

const Marble kNearMarble{kMarbleLit, kMarbleShade, kInk, 3};
const Marble kFarMarble{kMarbleFar, kMarbleFarShade, mix(kMarbleFarShade, kInk, 0.45), 1};

// The ground every half-sunk stone stands in.
void sunkInEarth(cairo_t* cr, double cx, double by, double rx) {
  ellipse(cr, cx, by, rx, 12);
  setColor(cr, kEarth);
  cairo_fill(cr);
}

// A fallen Doric drum lying on its side, its end facing the viewer on the right.
void fallenDrum(cairo_t* cr, double x0, double x1, double cy, double r) {
  cairo_rectangle(cr, x0, cy - r, x1 - x0, 2 * r);
  fillGradient(cr, linearGradient(0, cy - r, 0, cy + r, {{0, kMarbleLit}, {0.6, kMarble}, {1, kMarbleShade}}));
  for (double f : {-0.6, -0.2, 0.2, 0.6}) {  // the flutes along the drum
    cairo_move_to(cr, x0, cy + f * r);
    cairo_line_to(cr, x1, cy + f * r);
  }
  strokeColor(cr, kMarbleJoint, 2);
  ellipse(cr, x0, cy, r * 0.45, r);
  fillStroke(cr, kMarbleShade, kInk, 3);
  for (double y : {cy - r, cy + r}) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
  }
  strokeColor(cr, kInk, 3);
  cairo_save(cr);
  ellipse(cr, x1, cy, r * 0.45, r);
  cairo_clip_preserve(cr);
  fillStroke(cr, kMarble, kInk, 3);
  for (int k = 0; k < 20; ++k) {  // the scalloped edge of the flutes
    const double a = 2 * kPi * k / 20;
    cairo_arc(cr, x1 + std::cos(a) * r * 0.45, cy + std::sin(a) * r, r * 0.12, 0, 2 * kPi);
    setColor(cr, kMarbleShade);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  ellipse(cr, x1, cy, r * 0.45, r);
  strokeColor(cr, kInk, 3);
  cairo_rectangle(cr, x1 - r * 0.08, cy - r * 0.12, r * 0.16, r * 0.24);  // the dowel hole
  setColor(cr, kMarbleDark);
  cairo_fill(cr);
}

void props(const Sink& sink) {
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: marble of a fallen building, half sunk
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    const double w = 156 - 12 * k, h = 116 - 10 * k;
    cairo_save(cr);
    cairo_translate(cr, 110, 166);
    cairo_rotate(cr, k % 2 ? -0.06 : 0.05);
    if (k == 1) {
      fallenDrum(cr, -w / 2, w / 2 - 24, -h / 2, h / 2);
    } else if (k == 3) {  // a grave stele: a slab with a relief of a standing youth and a palmette top
      cairo_rectangle(cr, -w / 3, -h - 10, w * 2 / 3, h + 10);
      fillGradientStroke(cr, linearGradient(-w / 3, 0, w / 3, 0, {{0, kMarbleLit}, {1, kMarbleShade}}), kInk, 3);
      cairo_rectangle(cr, -w / 3 + 10, -h + 12, w * 2 / 3 - 20, h - 14);
      fillStroke(cr, kMarble, kMarbleDark, 1.5);
      runner(cr, {-4, -6}, h * 0.72, kMarbleLit, kMarbleDark);
      cairo_rectangle(cr, -w / 3 - 4, -h - 16, w * 2 / 3 + 8, 12);
      fillStroke(cr, kMarbleLit, kInk, 3);
    } else {
      cairo_rectangle(cr, -w / 2, -h, w, h);
      fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kMarbleLit}, {0.6, kMarble}, {1, kMarbleShade}}),
                         kInk, 4);
      if (k == 0) {  // a cornice block with its painted key band
        meander(cr, -w / 2 + 2, -h + 14, w - 4, 24, kMarbleLit, kFriezeBlue);
        cairo_rectangle(cr, -w / 2 + 2, -h + 40, w - 4, 8);
        setColor(cr, kMouldRed);
        cairo_fill(cr);
      } else {  // a frieze block: two triglyphs and a panel between
        for (double x : {-w / 2 + 6, w / 2 - 38}) {
          cairo_rectangle(cr, x, -h + 8, 32, h - 30);
          fillStroke(cr, kFriezeBlueDark, kInk, 2);
          for (double f : {11.0, 21.0}) {
            cairo_move_to(cr, x + f, -h + 12);
            cairo_line_to(cr, x + f, -26);
          }
          strokeColor(cr, kInk, 2);
        }
        cairo_rectangle(cr, -w / 2 + 44, -h + 8, w - 88, h - 30);
        setColor(cr, mix(kMarble, kMarbleShade, 0.4));
        cairo_fill(cr);
      }
      for (double x : {-w / 4, w / 5}) {  // chips and cracks of the fall
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x + 8, -h + 18);
        cairo_line_to(cr, x + 2, -h + 30);
      }
      strokeColor(cr, kMarbleDark, 2);
    }
    cairo_restore(cr);
    sunkInEarth(cr, 110, 166, 108);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  Rng rng(2903);
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a drum, a capital, pots, shards, an altar
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 2) {
      fallenDrum(cr, 30, 120, 74, 30);
    } else if (k == 3) {  // an Ionic capital fallen to the ground
      const Marble m{kMarbleLit, kMarbleShade, kInk, 2.5};
      cairo_save(cr);
      cairo_translate(cr, 85, 0);
      cairo_rectangle(cr, -56, 54, 112, 26);
      fillGradientStroke(cr, linearGradient(-56, 0, 56, 0, {{0, m.lit}, {1, m.shade}}), kInk, 2.5);
      for (int side : {-1, 1}) {
        cairo_arc(cr, side * 52, 82, 24, 0, 2 * kPi);
        fillStroke(cr, m.lit, kInk, 2.5);
        for (int t = 0; t < 3; ++t) {
          cairo_arc(cr, side * 52, 82, 18 - 6 * t, 0, 2 * kPi);
          strokeColor(cr, kMarbleDark, 1.5);
        }
      }
      ellipse(cr, 0, 86, 30, 14);
      fillStroke(cr, m.shade, kInk, 2.5);
      for (int e = -2; e <= 2; ++e) {  // the egg moulding
        ellipse(cr, e * 9, 88, 3.5, 5);
        setColor(cr, kMarbleDark);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    } else if (k == 4) {
      amphora(cr, 85, 106, 100, false);
    } else if (k == 5) {
      krater(cr, 85, 106, 76);
    } else if (k == 6) {  // broken pots: shards of both manners in a heap
      const double xs[] = {36, 64, 96, 124, 52, 84, 112, 74};
      for (int s = 0; s < 8; ++s) {
        const double x = xs[s], y = s < 4 ? 94 : 74 + (s % 2) * 6, r = rng.range(12, 18), a = rng.range(0, kPi);
        cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.6);
        for (int p = 1; p < 5; ++p) {
          const double b = a + p * 2 * kPi / 5 + rng.range(-0.3, 0.3), rr = r * rng.range(0.7, 1.1);
          cairo_line_to(cr, x + std::cos(b) * rr, y + std::sin(b) * rr * 0.6);
        }
        cairo_close_path(cr);
        fillStroke(cr, s % 3 == 0 ? kGlaze : kClay, kInk, 2);
        cairo_move_to(cr, x - r * 0.4, y);
        cairo_line_to(cr, x + r * 0.4, y - 2);
        strokeColor(cr, s % 3 == 0 ? kClay : kGlaze, 2);
      }
    } else if (k == 7) {  // a small marble altar, an olive sprig laid on it
      cairo_rectangle(cr, 44, 50, 82, 56);
      fillGradientStroke(cr, linearGradient(44, 0, 126, 0, {{0, kMarbleLit}, {1, kMarbleShade}}), kInk, 3);
      cairo_rectangle(cr, 38, 40, 94, 12);
      fillStroke(cr, kMarbleLit, kInk, 3);
      cairo_rectangle(cr, 38, 100, 94, 8);
      fillStroke(cr, kMarble, kInk, 2.5);
      meander(cr, 50, 62, 70, 14, kFriezeBlue, kNone);
      oliveSprig(cr, {52, 38}, {120, 28}, 12, kOlive, kInk);
    } else {  // limestone rocks, with thyme in flower on the second
      rock(cr, rng, 85, 106, 70 - 8 * k, 56 - 8 * k, mix(kRock, kRockLit, 0.3 * k), kInk);
      if (k == 1) {
        for (int t = 0; t < 5; ++t) {
          Rng tuft(77 + t);
          const double x = 40 + t * 22;
          grassTuft(cr, tuft, x, 106, 18, kGrass);
          for (int f = 0; f < 3; ++f) {
            cairo_arc(cr, x + tuft.range(-6, 6), 90 + tuft.range(-4, 4), 2.6, 0, 2 * kPi);
            setColor(cr, kThyme);
            cairo_fill(cr);
          }
        }
      }
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: an Ionic column standing alone; 130 × 320.
    Canvas c(130, 320);
    ionicColumn(c.cr, 65, 318, 50, 304, kNearMarble);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a marble beam with the painted key band and red mouldings; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kMarbleLit}, {0.45, kMarble}, {1, kMarbleShade}}));
    meander(cr, 0, 13, 256, 20, kMarbleLit, kFriezeBlue);
    for (double y : {9.0, 36.0}) {
      cairo_rectangle(cr, 0, y, 256, 3);
      setColor(cr, kMouldRed);
      cairo_fill(cr);
    }
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a spring-fed pond with reeds, oleanders in flower at its ends.
  moor(sink, kNames.moor(), {kPondTop, kPond, kPondDeep, kPondRipple, kPondGlint, 29}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 24; ++k) {
      const double x = k < 12 ? r.range(60, 230) : r.range(650, 820);
      reedStalk(cr, x, wl, r.range(180, 290), r.range(-16, 16), mix(kReedDark, kReed, r.uniform()));
    }
    for (double cx : {150.0, 740.0}) {  // an oleander bush on each bank
      std::vector<Blob> blobs;
      for (int k = 0; k < 7; ++k) blobs.push_back({cx + r.range(-50, 50), wl - r.range(20, 90), r.range(22, 32)});
      leafBlobs(cr, r, blobs, 0.8, kCypressLit, kGrass, kInk, 2);
      for (int k = 0; k < 16; ++k) {
        const double fx = cx + r.range(-60, 60), fy = wl - r.range(30, 110);
        for (int p = 0; p < 5; ++p) {
          const double a = 2 * kPi * p / 5;
          ellipse(cr, fx + std::cos(a) * 4, fy + std::sin(a) * 4, 3.4, 3.4);
          setColor(cr, kOleander);
          cairo_fill(cr);
        }
      }
    }
  });
  {  // The slope: a limestone hill with rows of seats cut into it; its top at (388, 174).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 388, topY = 174;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kRockLit}, {0.5, kRock}, {1, kRockShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (int k = 0; k < 7; ++k) {  // rows of stone seats, each a lit tread over a shaded riser
      const double y = topY + 30 + k * 22;
      cairo_rectangle(cr, 150 - k * 10, y, 480 + k * 20, 9);
      setColor(cr, kMarble);
      cairo_fill(cr);
      cairo_rectangle(cr, 150 - k * 10, y + 9, 480 + k * 20, 11);
      setColor(cr, kMarbleShade);
      cairo_fill(cr);
    }
    for (double x : {260.0, 388.0, 516.0}) {  // the stairs between the wedges of seats
      cairo_rectangle(cr, x - 9, topY + 28, 18, 160);
      setColor(cr, kRockShade);
      cairo_fill(cr);
      for (double y = topY + 34; y < topY + 186; y += 11) {
        cairo_move_to(cr, x - 9, y);
        cairo_line_to(cr, x + 9, y);
      }
      strokeColor(cr, kRockDark, 1.5);
    }
    slopeOutline(cr, topX, topY, -10, false);  // the worn lighter band just under the surface
    strokeColor(cr, kRockLit, 12);
    Rng r(88);
    for (int k = 0; k < 16; ++k) {
      const double x = k < 8 ? r.range(40, 170) : r.range(640, 780);
      Rng t(static_cast<uint64_t>(k) + 300);
      grassTuft(cr, t, x, kSlopeH - r.range(10, 90), t.range(12, 20), kDryGrass);
    }
    cairo_restore(cr);
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // An old olive tree.
    Canvas c(560, 540);
    oliveTree(c.cr, 280, 536, 500, 28);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A broad plane tree, as in the gymnasia's shady walks.
    Canvas c(520, 800);
    planeTree(c.cr, 260, 796, 780, 29);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// The buildings of Olympia for the levels of the games: the vaulted passage through the stadium's
// bank, and the temple of Zeus, built of shell limestone under white stucco.
const std::string kOlympiaStart = "cave_start_greece3_olympia", kOlympiaExit = "cave_exit_greece3_olympia";

void stadiumEntrance(cairo_t* cr) {
  // The earthen bank round the running track, grassed on top, with olives behind.
  Rng r(776);
  for (double x : {110.0, 520.0}) oliveTree(cr, x, 250, 200, static_cast<uint64_t>(x));
  cairo_move_to(cr, 0, 460);
  cairo_line_to(cr, 0, 250);
  cairo_curve_to(cr, 160, 226, 480, 226, 640, 250);
  cairo_line_to(cr, 640, 460);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 230, 0, 460, {{0, kGrass}, {0.2, kEarthLit}, {1, kEarth}}), kInk, 3);
  for (int k = 0; k < 30; ++k) {
    Rng t(static_cast<uint64_t>(k) + 40);
    grassTuft(cr, t, r.range(10, 630), 246 - r.range(0, 14), t.range(10, 18), kDryGrass);
  }
  // The stone walls of the passage's mouth and the vault over it.
  const double cx = 320, by = 460, half = 120, springY = 300;
  cairo_rectangle(cr, cx - half - 46, 214, 2 * half + 92, by - 214);
  fillGradientStroke(cr, linearGradient(cx - half - 46, 0, cx + half + 46, 0, {{0, kRockLit}, {0.7, kRockLit}, {1, kRock}}),
                     kInk, 3);
  cairo_save(cr);
  cairo_rectangle(cr, cx - half - 46, 214, 2 * half + 92, by - 214);
  cairo_clip(cr);
  for (double y = 214 + 28; y < by; y += 28) {  // courses of squared blocks
    cairo_move_to(cr, cx - half - 46, y);
    cairo_line_to(cr, cx + half + 46, y);
    for (double x = cx - half - 46 + (int((y - 214) / 28) % 2) * 30; x < cx + half + 46; x += 60) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 28);
    }
  }
  strokeColor(cr, kRockShade, 2);
  cairo_restore(cr);
  // The dark passage running into the bank, lit at its far end where the track is.
  cairo_move_to(cr, cx - half, by);
  cairo_line_to(cr, cx - half, springY);
  cairo_arc(cr, cx, springY, half, kPi, 2 * kPi);
  cairo_line_to(cr, cx + half, by);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, springY - half, 0, by, {{0, kEarthDark}, {1, kRockDark}}));
  // The far mouth: a small bright arch where the track lies in the sun, the walls running to it.
  const double fh = half * 0.34, fy = springY + 70, fb = by - 40;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * half, by);
    cairo_line_to(cr, cx + side * fh, fb);
    cairo_move_to(cr, cx + side * half, springY);
    cairo_line_to(cr, cx + side * fh, fy);
  }
  strokeColor(cr, mix(kRockDark, kInk, 0.5), 2);
  cairo_move_to(cr, cx - fh, fb);
  cairo_line_to(cr, cx - fh, fy);
  cairo_arc(cr, cx, fy, fh, kPi, 2 * kPi);
  cairo_line_to(cr, cx + fh, fb);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, fy - fh, 0, fb, {{0, kSkyHaze}, {0.55, kPlainFar}, {1, kPlain}}));
  for (int k = 0; k < 13; ++k) {  // the wedge-shaped stones of the vault
    const double a0 = kPi + kPi * k / 13, a1 = kPi + kPi * (k + 1) / 13;
    cairo_move_to(cr, cx + std::cos(a0) * half, springY + std::sin(a0) * half);
    cairo_line_to(cr, cx + std::cos(a0) * (half + 34), springY + std::sin(a0) * (half + 34));
    cairo_arc(cr, cx, springY, half + 34, a0, a1);
    cairo_line_to(cr, cx + std::cos(a1) * half, springY + std::sin(a1) * half);
    cairo_arc_negative(cr, cx, springY, half, a1, a0);
    cairo_close_path(cr);
    fillStroke(cr, k % 2 ? kRockLit : mix(kRockLit, kRock, 0.4), kInk, 2.5);
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a colonnaded hall of
// the market square; the exit the gateway of the Acropolis; and the two of Olympia.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cypress(cr, 598, 458, 380, 70);
    stoa(cr, 30, 560, 460, 330, kNearMarble, 8, true);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    gateway(c.cr, 320, 458, 620, 420, kNearMarble, true);
    sink.save(c, kNames.caveExit());
  }
  {
    Canvas c(640, 460);
    stadiumEntrance(c.cr);
    sink.save(c, kOlympiaStart + ".png");
  }
  {  // The temple of Zeus: six columns across its front, a golden victory on the roof's peak.
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    const Marble stucco{kStucco, kStuccoShade, kInk, 3};
    templeFront(cr, 320, 458, 600, 400, 6, stucco, true);
    const double apex = 58;
    cairo_save(cr);  // the winged victory standing on the peak
    cairo_translate(cr, 320, apex);
    for (int side : {-1, 1}) {
      cairo_move_to(cr, 0, -26);
      cairo_curve_to(cr, side * 18, -52, side * 34, -56, side * 40, -50);
      cairo_curve_to(cr, side * 30, -40, side * 16, -30, 0, -18);
      fillStroke(cr, kGold, kInk, 2);
    }
    polygon(cr, {{-9, 0}, {-5, -34}, {5, -34}, {9, 0}});
    fillStroke(cr, kGold, kInk, 2);
    cairo_arc(cr, 0, -40, 6, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 2);
    cairo_restore(cr);
    sink.save(c, kOlympiaExit + ".png");
  }
}

// Flags on a pole crowned by a gilded palmette: the saffron cloth with a purple border of Athena's
// festival robe, a prize amphora of the games on it, for the finish; a terracotta cloth with a
// black key band and a wax writing tablet with its stylus for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 40}, 12, kShaft, 3, kInk);
    palmette(cr, {40, 38}, 30, kGold, kInk, 2);
    cairo_move_to(cr, 46, 76);
    cairo_curve_to(cr, 120, 56, 200, 106, 280, 86);
    cairo_line_to(cr, 270, 246);
    cairo_curve_to(cr, 200, 266, 120, 216, 46, 246);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kSaffron : kClay, kInk, 4);
    cairo_move_to(cr, 52, 234);
    cairo_curve_to(cr, 120, 206, 200, 254, 266, 236);
    strokeColor(cr, k == 1 ? kPurple : kGlaze, 8);
    if (k == 1) {
      amphora(cr, 160, 222, 124, false);
    } else {
      cairo_save(cr);  // two wooden leaves bound at the spine, the wax dark in their frames
      cairo_translate(cr, 160, 160);
      cairo_rotate(cr, -0.08);
      for (int side : {-1, 1}) {
        const double x0 = side < 0 ? -64 : 2;
        roundedRect(cr, x0, -42, 62, 84, 5);
        fillStroke(cr, kWood, kInk, 3);
        cairo_rectangle(cr, x0 + 8, -34, 46, 68);
        fillStroke(cr, hex(0x3A3024), kInk, 2);
        for (double y = -24; y < 28; y += 11) {  // letters scratched into the wax
          cairo_move_to(cr, x0 + 13, y);
          for (double x = x0 + 13; x < x0 + 48; x += 5) cairo_line_to(cr, x + 2.5, y + ((int(x) / 5) % 2 ? -3 : 3));
        }
        strokeColor(cr, kSlipWhite, 1.2);
      }
      limb(cr, {44, 52}, {96, -40}, 5, kBronze, 1.5, kInk);  // the stylus, flat end up
      polygon(cr, {{92, -40}, {100, -40}, {102, -50}, {90, -50}});
      fillStroke(cr, kBronze, kInk, 1.5);
      cairo_restore(cr);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The scroll: a papyrus roll with lines of Greek capitals in ink.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(29);
  const Sheet papyrus{hex(0xF2E4BC), hex(0xD8C28C), hex(0xB89A5E), hex(0xA8905A, 0.35), kInk};
  parchment(c.cr, 28, 14, 56, 96, papyrus, r);
  cairo_t* cr = c.cr;
  for (double y = 32; y < 96; y += 11) {  // letters of straight strokes and rings
    for (double x = 33; x < 78; x += 7) {
      const int kind = int(r.range(0, 4));
      if (kind == 0) {
        cairo_arc(cr, x + 2.5, y + 3, 2.5, 0, 2 * kPi);
      } else if (kind == 1) {
        cairo_move_to(cr, x, y + 6);
        cairo_line_to(cr, x + 2.5, y);
        cairo_line_to(cr, x + 5, y + 6);
      } else if (kind == 2) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 5, y);
        cairo_move_to(cr, x + 1, y);
        cairo_line_to(cr, x + 1, y + 6);
        cairo_move_to(cr, x + 4, y);
        cairo_line_to(cr, x + 4, y + 6);
      } else {
        cairo_move_to(cr, x + 5, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + 3, y + 3);
        cairo_line_to(cr, x, y + 6);
        cairo_line_to(cr, x + 5, y + 6);
      }
    }
  }
  strokeColor(cr, kInk, 1.1);
  limb(cr, {22, 84}, {90, 84}, 5, kMouldRed, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: the deep blue sky with a few clouds, the sun, the gulf with its islands and the
// violet limestone hills round the plain.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.64, {{0, kSkyTop}, {0.62, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1150, 150, 60, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1150, 150, 44, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  Rng r(290);
  cairo_push_group(cr);  // flat summer clouds, drawn whole and then laid on thin
  for (int k = 0; k < 5; ++k) {
    const double x = 140 + k * 300 + r.range(-40, 40), y = r.range(90, 230), w = r.range(90, 160);
    wrapped(kBackdropW, [&](double o) {
      for (int b = 0; b < 6; ++b) {
        ellipse(cr, x + o + (b - 2.5) * w * 0.22, y - (b % 2) * 9 - (b == 2 || b == 3) * 8, w * 0.26,
                14 + (b % 2) * 8);
        setColor(cr, kCloud);
        cairo_fill(cr);
      }
    });
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.8);
  // The sea of the gulf where the hills open, islands far out on it.
  cairo_rectangle(cr, 0, 420, kBackdropW, 100);
  fillGradient(cr, linearGradient(0, 420, 0, 520, {{0, kSeaLit}, {1, kSea}}));
  const double gapAt = 1400;  // the middle of the opening in the hills
  for (const auto& [x, w, h] : {std::array<double, 3>{gapAt - 170, 150, 26}, {gapAt + 60, 90, 16},
                                {gapAt + 300, 120, 20}}) {
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o - w, 424);
      cairo_curve_to(cr, x + o - w * 0.5, 424 - h * 0.8, x + o - w * 0.2, 424 - h, x + o, 424 - h);
      cairo_curve_to(cr, x + o + w * 0.3, 424 - h, x + o + w * 0.6, 424 - h * 0.6, x + o + w, 424);
      cairo_close_path(cr);
      setColor(cr, mix(kHillFar, kSkyHaze, 0.45));
      cairo_fill(cr);
    });
  }
  // The far hills: a long ridge of limestone, falling away where the sea shows.
  cairo_move_to(cr, 0, kBackdropH);
  for (int x = 0; x <= kBackdropW; x += 8) {
    const double open = std::pow(std::max(0.0, std::cos(2 * kPi * (x - gapAt) / kBackdropW)), 3);
    cairo_line_to(cr, x, 360 + wave(x, {{2, 34, 0.3}, {5, 20, 1.9}, {11, 9, 0.8}, {23, 4, 2.6}}) + open * 160);
  }
  cairo_line_to(cr, kBackdropW, kBackdropH);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 300, 0, 520, {{0, kHillFar}, {1, mix(kHillFar, kSkyHaze, 0.3)}}));
  cairo_move_to(cr, 0, kBackdropH);  // the nearer hills, low where they meet the shore
  for (int x = 0; x <= kBackdropW; x += 8) {
    const double open = std::pow(std::max(0.0, std::cos(2 * kPi * (x - gapAt) / kBackdropW)), 3);
    cairo_line_to(cr, x, 470 + wave(x, {{3, 26, 2.1}, {7, 12, 0.6}, {13, 5, 1.4}}) * (1 - open) + open * 36);
  }
  cairo_line_to(cr, kBackdropW, kBackdropH);
  cairo_close_path(cr);
  setColor(cr, kHillMid);
  cairo_fill(cr);
  ridge(cr, 515, {{2, 8, 1.0}, {9, 3, 0.3}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 505, 0, kBackdropH, {{0, kPlainFar}, {1, kPlain}}));
  sink.save(c, kNames.bgFar());
}

// A house of the town: whitewashed walls under a low roof of red tiles, w wide.
void house(cairo_t* cr, double x, double by, double w, double h) {
  cairo_rectangle(cr, x, by - h, w, h);
  fillGradient(cr, linearGradient(x, 0, x + w, 0, {{0, kPlaster}, {1, kPlasterShade}}));
  polygon(cr, {{x - 3, by - h}, {x + w * 0.5, by - h - h * 0.32}, {x + w + 3, by - h}});
  setColor(cr, kTile);
  cairo_fill(cr);
  cairo_rectangle(cr, x + w * 0.4, by - h * 0.55, w * 0.18, h * 0.55);
  setColor(cr, kDoor);
  cairo_fill(cr);
}

// Middle: the rock of the Acropolis with its walls, the great temple, the gateway at its western
// end and the small Ionic temple; the theatre in the slope below; the market square with its hall
// and the temple on the low hill above it; the town's houses, olive groves and cypresses.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 478, {{2, 10, 0.8}, {5, 6, 2.0}}, kBackdropH);  // the low hills round the town
  setColor(cr, kHillNear);
  cairo_fill(cr);
  // The rock: steep limestone sides, a flat top from 300 to 960.
  cairo_move_to(cr, 190, 540);
  cairo_curve_to(cr, 230, 480, 250, 430, 300, 402);
  for (int x = 300; x <= 960; x += 20) cairo_line_to(cr, x, 400 + wave(x, {{7, 2, 0.4}, {19, 1.5, 1.2}}));
  cairo_curve_to(cr, 1010, 420, 1040, 470, 1080, 540);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 400, 0, 540, {{0, kRockLit}, {0.5, kRock}, {1, kRockShade}}));
  Rng r(29);
  for (int k = 0; k < 30; ++k) {  // cracks and ledges of the cliff
    const double x = r.range(230, 1040), y = r.range(420, 530);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.range(-10, 10), y + r.range(10, 26));
    strokeColor(cr, kRockShade, 2);
  }
  // The walls round the top of the rock.
  const Masonry wallStone{kRockLit, kRock, hex(0x8C7A60, 0.5), hex(0x8C7A60), 0};
  wall(cr, 296, 966, 412, 18, wallStone, 0);
  // On the top: the gateway, the small temple and the great temple of Athena.
  gateway(cr, 370, 402, 150, 74, kFarMarble, false);
  templeFront(cr, 540, 400, 110, 52, 6, kFarMarble, false);
  {
    const double cx = 600;  // the porch of the maidens on the small temple's side
    cairo_rectangle(cr, cx - 18, 373, 36, 5);
    setColor(cr, kMarbleFar);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
      cairo_rectangle(cr, cx - 15 + k * 9, 378, 4, 18);
      setColor(cr, kMarbleFarShade);
      cairo_fill(cr);
    }
  }
  templeFront(cr, 780, 400, 280, 136, 8, kFarMarble, true);
  // The theatre cut into the southern slope below the rock.
  theatre(cr, 930, 548, 240, 110, kFarMarble);
  // The town: houses between olive groves.
  for (int k = 0; k < 20; ++k) {
    const double x = r.range(0, kBackdropW), w = r.range(24, 40), h = r.range(16, 24);
    if (x > 150 && x < 1100) continue;
    wrapped(kBackdropW, [&](double o) { house(cr, x + o, 520 + r.range(-2, 6), w, h); });
  }
  // The market square: the temple on its hill and the colonnaded hall below.
  cairo_move_to(cr, 1120, 520);
  cairo_curve_to(cr, 1180, 470, 1330, 460, 1400, 520);
  cairo_close_path(cr);
  setColor(cr, mix(kHillNear, kOlive, 0.3));
  cairo_fill(cr);
  templeFront(cr, 1262, 474, 120, 58, 6, kFarMarble, false);
  stoa(cr, 1130, 1420, 540, 56, kFarMarble, 12, false);
  // Olive groves and cypresses on the plain.
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(14, 22);
    if (x > 240 && x < 1060) continue;
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) + 900);
      farOlive(cr, t, x + o, 548, h);
    });
  }
  for (int k = 0; k < 10; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(50, 80);
    if (x > 180 && x < 1100) continue;
    wrapped(kBackdropW, [&](double o) { cypress(cr, x + o, 550, h, h * 0.2); });
  }
  ridge(cr, 548, {{3, 5, 0.2}, {9, 3, 1.9}}, kBackdropH);  // the near plain
  fillGradient(cr, linearGradient(0, 540, 0, 660, {{0, kPlain}, {1, kEarth}}));
  for (int k = 0; k < 34; ++k) {  // olives along the plain's edge
    const double x = k * kBackdropW / 34.0 + r.range(-12, 12), h = r.range(16, 24);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) + 1200);
      farOlive(cr, t, x + o, 572, h);
    });
  }
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: red-brown earth over layered limestone, sherds of pots and marble chips in it, dry grass
// and thyme on top. Row 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // strata of limestone
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 7, 0.5 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kRockShade, kEarthShade, 0.4), 3);
  }
  Rng r(2929);
  for (int k = 0; k < 60; ++k) {  // buried stones
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    const double shade = r.uniform();
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.5);
      setColor(cr, mix(kPebble, kEarthDeep, 0.3 + 0.6 * shade));
      cairo_fill(cr);
    });
  }
  for (int k = 0; k < 14; ++k) {  // sherds of painted pots
    const double x = r.range(0, kBackdropW), y = r.range(gl + 30, gl + 200), a = r.range(0, kPi);
    const bool black = k % 3 == 0;
    wrapped(kBackdropW, [&](double o) {
      cairo_save(cr);
      cairo_translate(cr, x + o, y);
      cairo_rotate(cr, a);
      polygon(cr, {{-9, -4}, {2, -7}, {10, -1}, {5, 6}, {-7, 4}});
      cairo_restore(cr);
      fillStroke(cr, black ? kGlaze : kClay, mix(kEarthDeep, kInk, 0.4), 1.5);
    });
  }
  cairo_move_to(cr, 0, gl + 22);  // the trodden surface
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 2, 0.0}, {61, 1.5, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kEarthLit);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {  // marble chips on the path
    const double x = r.range(0, kBackdropW), y = gl + r.range(0, 16), w = r.range(3, 7);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.5);
      setColor(cr, kPebble);
      cairo_fill(cr);
    });
  }
  for (int k = 0; k < 44; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 41 + 9);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), kDryGrass);
      if (k % 3 == 0) {
        for (int f = 0; f < 3; ++f) {
          cairo_arc(cr, x + o + t.range(-5, 5), gl - t.range(4, 12), 2.2, 0, 2 * kPi);
          setColor(cr, kThyme);
          cairo_fill(cr);
        }
      }
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kPebble, kEarthDeep, kRock, kEarthLit, kDryGrass, kInk, 2901, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"greece3", {}, drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::greece3
