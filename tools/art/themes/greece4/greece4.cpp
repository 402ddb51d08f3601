// The greece4 theme: the Hellenistic world after Alexander. Alexandria's harbour with the Pharos
// lighthouse burning on its island, the Library's colonnade among date palms, Pergamon's great
// altar on its hill, merchant ships of Rhodes; sandy delta ground with limestone paving, olives,
// cypresses and date palms. The colossus of level 37 is its boss. Its people are the Greeks of the
// greece catalogue, so it draws none of its own.
#include <cmath>
#include <tuple>

#include "tools/art/bosses/colossus.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/palms.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/greece4/greece4_motifs.h"
#include "tools/art/themes/greece4/greece4_palette.h"

namespace orvanta::art::greece4 {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"greece4"};
// The far layer's built-in torch burns at this point of the picture: the lighthouse's fire.
constexpr Pt kPharosFire{438, 271};

const Theme& theme();
std::vector<SheetRow> sheetTable() {
  auto n = [](SheetSize s, int frames) { return SheetSize{frames, s.fw, s.fh}; };
  return {
      {"boss_colossus", "main", "colossus.png", n(kColossusFrame, kColossusWalkFrames), "walkFrames", "hitFrame"},
      {"boss_colossus", "run", "colossus_run.png", n(kColossusFrame, kColossusRunFrames), "runFrames", "hitFrame"},
      {"boss_colossus", "shot", "colossus_shot.png", n(kColossusFrame, kColossusShotFrames), "shotFrames", "hitFrame"},
      {"boss_colossus", "death", "colossus_death.png", n(kColossusDeathFrame, kColossusDeathFrames), "deathFrames", ""},
  };
}

const PalmColors kPalm{kPalmTrunk, kPalmTrunkDark, kPalmLeaf, kPalmLeafLit, kDates, kInk};

// A limestone block, w × h standing on by, lit from the left, with a meander along its face.
void block(cairo_t* cr, double cx, double by, double w, double h, double tilt, bool key) {
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_rotate(cr, tilt);
  cairo_rectangle(cr, -w / 2, -h, w, h);
  fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kLime}, {0.6, kLime}, {1, kLimeShade}}), kInk, 4);
  if (key) meander(cr, -w / 2 + 8, -h + 12, w - 16, h * 0.22, kLimeShade, kLime);
  cairo_move_to(cr, -w / 2 + 6, -h * 0.55);
  cairo_line_to(cr, -w / 2 + w * 0.35, -h * 0.5);
  strokeColor(cr, kLimeDark, 2);
  cairo_restore(cr);
}

void props(const Sink& sink) {
  Rng rng(3404);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: limestone blocks of a fallen quay, half sunk
    Canvas c(220, 170);
    block(c.cr, 110, 166, 150 - 14 * k, 118 - 10 * k, k % 2 ? -0.06 : 0.05, k % 2 == 0);
    ellipse(c.cr, 110, 166, 108, 12);
    setColor(c.cr, kSandShade);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 3) {  // a fluted drum of a fallen column
      ellipse(cr, 122, 70, 20, 34);
      fillStroke(cr, kMarbleShade, kInk, 3);
      cairo_rectangle(cr, 42, 36, 80, 68);
      fillGradient(cr, linearGradient(0, 36, 0, 104, {{0, kMarble}, {1, kMarbleShade}}));
      for (double y = 46; y < 100; y += 11) {
        cairo_move_to(cr, 42, y);
        cairo_line_to(cr, 122, y);
      }
      strokeColor(cr, kMarbleDark, 2);
      ellipse(cr, 42, 70, 20, 34);
      fillStroke(cr, kMarble, kInk, 3);
      cairo_move_to(cr, 42, 36);
      cairo_line_to(cr, 122, 36);
      cairo_move_to(cr, 42, 104);
      cairo_line_to(cr, 122, 104);
      strokeColor(cr, kInk, 3);
    } else if (k == 4) {  // an Ionic capital lying on the ground, its column gone
      cairo_save(cr);
      cairo_rectangle(cr, 4, 4, 162, 104);
      cairo_clip(cr);
      ionicColumn(cr, 85, 260, 56, 190, kMarble, kMarbleShade, kInk, 3);
      cairo_restore(cr);
      ellipse(cr, 85, 104, 70, 5);
      setColor(cr, hex(0x5A4428, 0.35));
      cairo_fill(cr);
    } else if (k == 5) {  // two amphorae, one fallen
      cairo_save(cr);
      cairo_translate(cr, 118, 98);
      cairo_rotate(cr, 1.3);
      amphora(cr, 0, 22, 78, kRoof, kRoofShade, kInk, kInk);
      cairo_restore(cr);
      amphora(cr, 56, 106, 96, kRoof, kRoofShade, kInk, kInk);
    } else if (k == 6) {  // a bronze finger as long as a man, broken from a giant statue
      taperedCurve(cr, {24, 86}, {60, 70}, {110, 66}, {146, 74}, 34, 24);
      fillGradientStroke(cr, linearGradient(0, 60, 0, 100, {{0, kGold}, {0.4, kBronze}, {1, kBronzeShade}}), kInk, 3);
      ellipse(cr, 140, 74, 10, 9);  // the nail
      fillStroke(cr, mix(kBronze, kGold, 0.5), kInk, 2);
      for (double x : {64.0, 100.0}) {  // the knuckles' creases
        cairo_move_to(cr, x, 66);
        cairo_curve_to(cr, x + 4, 74, x + 4, 82, x, 92);
      }
      strokeColor(cr, kBronzeShade, 2.5);
      ellipse(cr, 24, 86, 8, 17);  // the broken end, hollow
      fillStroke(cr, kInk, kInk, 2);
      cairo_move_to(cr, 40, 74);
      cairo_curve_to(cr, 70, 66, 100, 64, 130, 68);
      strokeColor(cr, hex(0x8FD6BE, 0.6), 3);
    } else if (k == 7) {  // a ship's stone anchor with its rope hole
      cairo_move_to(cr, 52, 104);
      cairo_line_to(cr, 62, 28);
      cairo_curve_to(cr, 72, 16, 98, 16, 108, 28);
      cairo_line_to(cr, 118, 104);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(52, 0, 118, 0, {{0, kLime}, {1, kLimeShade}}), kInk, 3);
      cairo_arc(cr, 85, 40, 9, 0, 2 * kPi);
      fillStroke(cr, kDoorDark, kInk, 2);
      for (double x : {70.0, 100.0}) {
        cairo_arc(cr, x, 88, 6, 0, 2 * kPi);
        fillStroke(cr, kDoorDark, kInk, 2);
      }
    } else {
      rock(cr, rng, 85, 106, 72 - 7 * k, 58 - 6 * k, mix(kLime, kSandShade, k / 3.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: an Ionic column standing alone on its plinth; 130 × 320.
    Canvas c(130, 320);
    cairo_rectangle(c.cr, 20, 296, 90, 22);
    fillStroke(c.cr, kLimeShade, kInk, 3);
    ionicColumn(c.cr, 65, 296, 40, 286, kMarble, kMarbleShade, kInk, 3);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a marble beam with a meander band; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kMarble}, {0.5, kMarble}, {1, kMarbleShade}}));
    meander(cr, 0, 15, 256, 16, kBlue, kMarble);
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: shallows of the delta with reeds and blue lotus.
  moor(sink, kNames.moor(), {kPoolTop, kPool, kPoolDeep, kPoolRipple, kPoolGlint, 37}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 28; ++k) {
      const double x = k < 14 ? r.range(60, 220) : r.range(650, 820);
      reedStalk(cr, x, wl, r.range(170, 290), r.range(-16, 16), mix(kReedDark, kReed, r.uniform()));
    }
    for (int k = 0; k < 6; ++k) {  // lotus pads and flowers
      const double x = r.range(280, 600), y = wl + r.range(8, 34);
      ellipse(cr, x, y, 16, 5);
      fillStroke(cr, kReedDark, kInk, 1.5);
      if (k % 2 == 0) {
        for (int p = 0; p < 4; ++p) {
          const double a = -kPi / 2 + (p - 1.5) * 0.45;
          ellipse(cr, x + std::cos(a) * 6, y - 6 + std::sin(a) * 5, 3.5, 7);
          fillStroke(cr, kLotus, kInk, 1);
        }
      }
    }
  });
  {  // The slope: a hillside cut into the seats of a theatre, faced with limestone; top at (388, 174).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 388, topY = 174;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kLime}, {0.5, kLimeShade}, {1, kLimeDark}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (double y = topY + 16; y < kSlopeH; y += 18) {  // rows of seats
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, kSlopeW, y);
    }
    strokeColor(cr, kLimeDark, 3);
    for (double y = topY + 20; y < kSlopeH; y += 18) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, kSlopeW, y);
    }
    strokeColor(cr, hex(0xF4E4B8, 0.6), 2);
    for (double x = 120; x < 720; x += 150) {  // the stairs between the wedges of seats
      cairo_rectangle(cr, x, topY, 22, kSlopeH - topY);
      setColor(cr, hex(0x7E6440, 0.35));
      cairo_fill(cr);
    }
    meander(cr, 180, 296, 460, 22, kLimeShade, kLime);
    cairo_restore(cr);
    slopeOutline(cr, topX, topY, 0, false);
    strokeColor(cr, kInk, 4);
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // An olive in fruit.
    Canvas c(520, 700);
    Rng r(34);
    oliveTree(c.cr, r, 260, 696, 660);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A date palm of the delta.
    Canvas c(460, 760);
    datePalmTree(c.cr, 230, 756, 640, 0.04, true, kPalm);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// A wreath of gold laurel: two sprays of leaves meeting at the top, round c with radius r.
void laurelWreath(cairo_t* cr, Pt c, double r) {
  for (int s : {-1, 1}) {
    for (int l = 0; l < 9; ++l) {
      const double a = kPi / 2 + s * (0.35 + l * 0.29);
      cairo_save(cr);
      cairo_translate(cr, c.x + std::cos(a) * r, c.y - std::sin(a) * r);
      cairo_rotate(cr, -a + s * 0.6);
      ellipse(cr, 0, 0, r * 0.25, r * 0.105);
      fillStroke(cr, kGold, kInk, 1.5);
      cairo_restore(cr);
    }
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a gateway with Ionic
// columns under a pediment with the royal star; the exit the Library's portico with its door
// and shelves of rolls inside.
void pediment(cairo_t* cr, double x0, double x1, double base, double h) {
  polygon(cr, {{x0, base}, {(x0 + x1) / 2, base - h}, {x1, base}});
  fillStroke(cr, kMarble, kInk, 4);
  polygon(cr, {{x0 + 30, base - 6}, {(x0 + x1) / 2, base - h + 16}, {x1 - 30, base - 6}});
  setColor(cr, kMarbleShade);
  cairo_fill(cr);
}

void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    Rng r(44);
    oliveTree(cr, r, 530, 460, 240);
    for (int s = 0; s < 2; ++s) {  // the steps
      cairo_rectangle(cr, 70 + s * 10, 436 - s * 16, 420 - s * 20, 24);
      fillStroke(cr, s ? kMarble : kMarbleShade, kInk, 3);
    }
    cairo_rectangle(cr, 120, 200, 320, 220);  // the passage
    setColor(cr, kDoorDark);
    cairo_fill(cr);
    for (double x : {120.0, 210.0, 350.0, 440.0}) ionicColumn(cr, x, 420, 34, 230, kMarble, kMarbleShade, kInk, 3);
    cairo_rectangle(cr, 84, 160, 392, 34);  // architrave and frieze
    fillStroke(cr, kMarble, kInk, 4);
    meander(cr, 90, 168, 380, 18, kBlue, kMarble);
    pediment(cr, 74, 486, 160, 90);
    macedonStar(cr, {280, 122}, 30, kGold, kInk);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    datePalmTree(cr, 560, 460, 360, -0.05, false, kPalm);
    cairo_rectangle(cr, 40, 150, 520, 300);  // the hall behind the portico
    fillGradientStroke(cr, linearGradient(0, 150, 0, 450, {{0, kLime}, {1, kLimeShade}}), kInk, 4);
    cairo_rectangle(cr, 230, 240, 140, 210);  // the door
    fillStroke(cr, kDoorDark, kInk, 5);
    for (double y = 258; y < 440; y += 30) {  // shelves of rolls glimpsed inside
      cairo_move_to(cr, 236, y + 22);
      cairo_line_to(cr, 364, y + 22);
      strokeColor(cr, hex(0x5A3C1A), 3);
      for (double x = 244; x < 360; x += 13) {
        cairo_arc(cr, x, y + 14, 5.5, 0, 2 * kPi);
        fillStroke(cr, kPapyrus, kInk, 1.5);
      }
    }
    for (double x : {70.0, 160.0, 440.0, 530.0}) ionicColumn(cr, x, 450, 32, 250, kMarble, kMarbleShade, kInk, 3);
    cairo_rectangle(cr, 30, 164, 540, 36);
    fillStroke(cr, kMarble, kInk, 4);
    meander(cr, 36, 172, 528, 20, kPurple, kGold);
    pediment(cr, 20, 580, 164, 100);
    laurelWreath(cr, {300, 118}, 24);  // the wreath of the Muses over the door
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a pole crowned by a gilded star; a purple cloth with the royal star for the finish, a
// crimson one with a gold laurel wreath for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 46}, 12, kShaft, 3, kInk);
    macedonStar(cr, {40, 28}, 22, kGold, kInk);
    cairo_move_to(cr, 46, 70);
    cairo_curve_to(cr, 120, 50, 200, 100, 280, 80);
    cairo_line_to(cr, 270, 240);
    cairo_curve_to(cr, 200, 260, 120, 210, 46, 240);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kPurple : kCrimson, kInk, 4);
    cairo_move_to(cr, 52, 228);
    cairo_curve_to(cr, 120, 200, 200, 248, 266, 230);
    strokeColor(cr, kGold, 6);
    if (k == 1) {
      macedonStar(cr, {160, 156}, 62, kGold, kInk);
    } else {
      laurelWreath(cr, {160, 158}, 52);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The scroll: a papyrus roll with lines of Greek capitals (alpha, lambda, pi, omicron, tau) and a
// purple tie.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  cairo_t* cr = c.cr;
  Rng r(34);
  parchment(cr, 28, 14, 56, 96, Sheet{kPapyrus, kPapyrusShade, kPapyrusShade, hex(0x9C7E4E, 0.35), kInk}, r);
  for (double y = 32; y < 80; y += 10) {
    for (double x = 35; x < 74; x += 7) {
      switch (int(r.range(0, 5))) {
        case 0:  // alpha
          cairo_move_to(cr, x, y + 6), cairo_line_to(cr, x + 2.5, y), cairo_line_to(cr, x + 5, y + 6);
          cairo_move_to(cr, x + 1.2, y + 3.5), cairo_line_to(cr, x + 3.8, y + 3.5);
          break;
        case 1:  // lambda
          cairo_move_to(cr, x, y + 6), cairo_line_to(cr, x + 2.5, y), cairo_line_to(cr, x + 5, y + 6);
          break;
        case 2:  // pi
          cairo_move_to(cr, x, y + 6), cairo_line_to(cr, x, y), cairo_line_to(cr, x + 5, y), cairo_line_to(cr, x + 5, y + 6);
          break;
        case 3:  // omicron
          cairo_new_sub_path(cr), cairo_arc(cr, x + 2.5, y + 3, 2.6, 0, 2 * kPi);
          break;
        default:  // tau
          cairo_move_to(cr, x, y), cairo_line_to(cr, x + 5, y), cairo_move_to(cr, x + 2.5, y), cairo_line_to(cr, x + 2.5, y + 6);
      }
    }
  }
  strokeColor(cr, hex(0x3A2A18, 0.8), 1.1);
  limb(cr, {22, 84}, {90, 84}, 5, kPurple, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: Alexandria's harbour at the end of the day: the sun low over the sea, the far
// coast, sails, and the lighthouse on its island, whose fire the game lights at kPharosFire.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double horizon = 440;
  paintGradient(cr, linearGradient(0, 0, 0, horizon, {{0, kSkyTop}, {0.55, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 40, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1120, 360, 70, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1120, 360, 44, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  Rng r(3401);
  for (int k = 0; k < 7; ++k) {  // long evening clouds
    const double x = r.range(0, kBackdropW), y = r.range(90, 300), w = r.range(120, 260), h = r.range(7, 12);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, h);
      setColor(cr, kCloud);
      cairo_fill(cr);
    });
  }
  // The far coast, low and hazy, with hills.
  ridge(cr, horizon - 8, {{2, 10, 0.7}, {5, 6, 2.2}, {11, 3, 0.4}}, horizon + 6);
  setColor(cr, mix(kHillFar, kSkyHaze, 0.45));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, horizon, kBackdropW, kBackdropH - horizon);
  fillGradient(cr, linearGradient(0, horizon, 0, kBackdropH, {{0, kSeaFar}, {0.35, kSea}, {1, kSeaDeep}}));
  for (int k = 0; k < 60; ++k) {  // the sun's path on the water, and glints
    const double y = horizon + 6 + k * 5, w = 30 + k * 1.6;
    const double x = 1120 + r.range(-1, 1) * (10 + k * 2.2);
    ellipse(cr, x, y, r.range(0.4, 1) * w, 1.6);
    setColor(cr, {kSeaGlint.r, kSeaGlint.g, kSeaGlint.b, 0.7 * (1 - k / 70.0)});
    cairo_fill(cr);
  }
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(horizon + 10, 640), w = r.range(8, 24);
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o, y);
      cairo_line_to(cr, x + o + w, y);
      strokeColor(cr, hex(0xE8F0E8, 0.35), 1.5);
    });
  }
  // Sails far out.
  for (double x : {760.0, 900.0, 1400.0}) merchantShip(cr, x, horizon + 14, 46, x > 1000 ? -1 : 1, kSkyHaze, kFarStoneShade, mix(kSea, kInk, 0.4), 1.2);
  // The island, its mole, and the lighthouse on it.
  cairo_move_to(cr, 300, horizon + 42);
  cairo_curve_to(cr, 330, horizon + 20, 370, horizon + 18, 400, horizon + 22);
  cairo_line_to(cr, 500, horizon + 22);
  cairo_curve_to(cr, 540, horizon + 20, 575, horizon + 26, 600, horizon + 44);
  cairo_close_path(cr);
  fillStroke(cr, kFarStoneShade, mix(kSeaDeep, kInk, 0.3), 2);
  cairo_rectangle(cr, 0, horizon + 38, 340, 6);  // the causeway to the city
  setColor(cr, kFarStoneShade);
  cairo_fill(cr);
  const double h = 196;
  pharos(cr, kPharosFire.x, kPharosFire.y + 1.01 * h, h, kFarStone, kFarStoneShade, mix(kSeaDeep, kInk, 0.4), 1.6);
  glow(cr, c.w, c.h, 12, hex(0xFFD070, 0.7), [](cairo_t* m) {
    cairo_arc(m, kPharosFire.x, kPharosFire.y - 8, 16, 0, 2 * kPi);
    cairo_fill(m);
  });
  sink.save(c, kNames.bgFar());
}

// Middle: Pergamon's hill with the great altar on its terrace and a temple on the top; the
// Library's colonnade among palms on the plain; the plain's end drops into the dark of the pits.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const Rgba ink = mix(kMidStoneShade, kInk, 0.55);
  // The hill, steep and rocky, its crown levelled for the temples.
  cairo_move_to(cr, 60, 522);
  cairo_curve_to(cr, 150, 500, 190, 420, 230, 372);
  cairo_curve_to(cr, 260, 336, 290, 330, 300, 312);
  cairo_line_to(cr, 470, 306);
  cairo_curve_to(cr, 500, 330, 540, 360, 560, 400);
  cairo_curve_to(cr, 600, 460, 660, 500, 780, 522);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 300, 0, 522, {{0, kHillMid}, {1, mix(kHillMid, kSandShade, 0.5)}}));
  for (const auto& [x, y, w] : {std::tuple{210.0, 450.0, 40.0}, std::tuple{560.0, 440.0, 34.0}, std::tuple{620.0, 490.0, 50.0},
                                std::tuple{150.0, 500.0, 36.0}}) {  // outcrops
    ellipse(cr, x, y, w, w * 0.35);
    setColor(cr, mix(kHillMid, kInk, 0.2));
    cairo_fill(cr);
  }
  // Terrace walls stepping up the hill.
  for (const auto& [x0, x1, y] : {std::tuple{200.0, 660.0, 470.0}, std::tuple{250.0, 600.0, 420.0}}) {
    cairo_rectangle(cr, x0, y, x1 - x0, 14);
    setColor(cr, kMidStoneShade);
    cairo_fill(cr);
  }
  greatAltar(cr, 430, 420, 230, 92, kMidStone, kMidStoneShade, ink, 1.2);
  temple(cr, 385, 312, 120, 76, 6, Masonry{kMidStone, kMidStoneShade, kJoint, ink, 1.2}, kMidStoneShade, true);
  Rng r(3402);
  for (int k = 0; k < 8; ++k) cypress(cr, r.range(180, 700), 520, r.range(50, 80), 16);
  // The plain.
  ridge(cr, 500, {{2, 4, 0.6}, {7, 2, 1.4}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 500, 0, 640, {{0, kSand}, {1, kSandShade}}));
  // The Library's colonnade with palms before it.
  colonnade(cr, 860, 1340, 520, 96, 40, kMidStone, kMidStoneShade, kRoof, ink, 1.2);
  for (double x : {830.0, 1010.0, 1190.0, 1380.0}) datePalmTree(cr, x, 530, 140, x > 1100 ? -0.06 : 0.05, false, kPalm);
  for (int k = 0; k < 12; ++k) {  // olive groves on the plain
    const double x = r.range(0, kBackdropW);
    if (x > 800 && x < 1400) continue;
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 13 + 3);
      limb(cr, {x + o, 534}, {x + o, 512}, 5, kBark, 1, ink);
      leafBlobs(cr, t, {{x + o, 500, 16}, {x + o + 14, 505, 12}, {x + o - 13, 506, 12}}, 0.75, kOlive, kOliveLit,
                mix(kOliveDark, kInk, 0.2), 1.2);
    });
  }
  ridge(cr, 560, {{3, 6, 0.2}, {9, 3, 1.9}}, kBackdropH);  // the near plain
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kSand}, {1, kSandShade}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: sand of the delta over layered earth, with the limestone paving of the broad street. Row
// 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kSand}, {0.25, kSandShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // strata
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 7, 0.5 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kEarthDeep, kSandShade, 0.4), 3);
  }
  Rng r(3403);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    const Rgba col = mix(kPebble, kEarthDeep, r.uniform());
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.5);
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 22);  // the sandy surface
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 2, 0.0}, {61, 1.5, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kSandLit);
  cairo_fill(cr);
  for (int k = 0; k < 32; ++k) {  // the street's paving slabs
    const double x = k * 48.0;
    roundedRect(cr, x + 3, gl + 1, 42, 13, 2);
    setColor(cr, mix(kPaving, kPavingShade, (k * 7 % 5) / 5.0));
    cairo_fill(cr);
  }
  for (int k = 0; k < 30; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 41 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), kDryGrass);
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
  EarthStyle earth{kSand, kSandShade, kEarthDark, kPebble, kEarthDeep, kLime, kSandLit, kDryGrass, kInk, 3405, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
  colossusPictures(theme(), sink);
}

const Theme& theme() {
  static const Theme t{"greece4", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::greece4
