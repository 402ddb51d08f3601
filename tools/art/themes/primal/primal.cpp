// The primal theme: warm earth, ochre furs and dark brown outlines. Hunters in furs with clubs,
// a brute and a spear thrower, the wolf and the mammoth; dawn over snowy peaks and a volcano, pine
// hills with a hide tent, grassy earth; painted caves, hide flags, a horned totem, a fern.
#include <cmath>

#include "tools/art/beasts/wolf.h"
#include "tools/art/bosses/mammoth.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/primal/primal_motifs.h"
#include "tools/art/themes/primal/primal_palette.h"

namespace orvanta::art::primal {
namespace {

using namespace content_gen;
using namespace palette;

// Must stay above kRegistered at the end of the file: registering builds the theme, which runs
// sheetTable(), and that reads these names.
const ThemeNames kNames{"primal"};

// Frame sizes: the hunter 220 × 300 (his swing 340 wide), men 210 high scaled 0.72, the brute
// taller to hold his club up.
const Theme& theme();
// The first two strings of a row are the keys the painters pass to drawSheet, which is given no
// size of its own. A key or frame count changed here must also change in the painter, where poses
// divide by the same count.
std::vector<SheetRow> sheetTable() {
  const SheetSize hunter{0, 220, 300};
  // Keeps the width and height and swaps in the frame count, so the hunter's 0 above is only a
  // placeholder: n(hunter, 8) gives {8, 220, 300}.
  auto n = [](SheetSize s, int frames) { return SheetSize{frames, s.fw, s.fh}; };
  return {
      {"player_primal", "run", "1_run.png", n(hunter, 8), "runFrames", ""},
      {"player_primal", "stay", "1_stay.png", n(hunter, 6), "stayFrames", ""},
      {"player_primal", "jump", "1_jump.png", n(hunter, 2), "jumpFrames", ""},
      {"player_primal", "fall", "1_fall_m.png", n(hunter, 2), "fallFrames", ""},
      {"player_primal", "runAway", "1_run_away.png", n(hunter, 12), "runAwayFrames", ""},
      {"player_primal", "attack", "1_attack.png", {6, 340, 300}, "attackFrames", ""},
      {"brute_primal", "main", kNames.enemy("brute"), {10, 240, 240}, "frames", ""},
      {"spearman_primal", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_primal", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_primal", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"wolf_primal", "main", kNames.enemy("wolf"), {8, 240, 140}, "frames", ""},
      {"boss_mamont", "main", "mamont.png", n(kMammothFrame, 10), "walkFrames", "hitFrame"},
      {"boss_mamont", "run", "mamont_run.png", n(kMammothFrame, 8), "runFrames", "hitFrame"},
      {"boss_mamont", "shot", "mamont_shot.png", n(kMammothFrame, 8), "shotFrames", "hitFrame"},
      {"boss_mamont", "death", "mamont_death.png", n(kMammothFrame, 15), "deathFrames", "hitFrame"},
      {"boss_mamont", "axe", "mamont_stone.png", {1, 64, 64}, "", ""},
  };
}

// Fields left out, such as beard here or headband for the brute, take the defaults of Furs. The
// named ones must keep the order in which Furs declares them.
const Furs kHunterFurs{.fur = kFur, .furDark = kFurDark, .spots = kFurSpots, .hair = kHair, .headband = true,
                       .band = kOchreRed};
const Furs kBruteFurs{
    .fur = kGreyFur, .furDark = kGreyFurDark, .spots = kGreyFurSpots, .hair = kBruteHair, .beard = true};
const Furs kThrowerFurs{.fur = kRedFur,
                        .furDark = kRedFurDark,
                        .spots = kRedFurSpots,
                        .hair = kThrowerHair,
                        .beard = true,
                        .headband = true,
                        .band = kOchreSunSolid};
const SpearColors kFlintSpear{kWood, kFlint, kBinding};

void hunter(const Sink& sink) {
  const Costume look = furCostume(kHunterFurs, flintClub({kWood, kClubStone, kLashing}));
  const Theme& t = theme();
  // The ground row is 297, three pixels above the bottom of the 300 high frame. One scale and one
  // ground row serve all of the hunter's sheets, so he keeps his size and footing when the
  // animation changes.
  const double u = 1.05, gy = 300 - 3;
  // Wraps the sheets that differ only in key and pose; cx defaults to 110, the middle of the 220
  // wide frame. The callbacks capture locals by reference, so they must not be kept beyond this
  // function.
  auto draw = [&](const char* key, const std::function<Pose(int)>& pose, double cx = 110) {
    t.drawSheet(sink, "player_primal", key, [&](cairo_t* cr, int i) { drawFigure(cr, cx, gy, u, look, pose(i)); });
  };
  // One full turn over 8 frames: frame 2 is at a quarter turn, and a frame 8 would equal frame 0,
  // so the loop closes without a repeated picture.
  draw("run", [](int i) { return poses::run(2 * kPi * i / 8); });
  draw("stay", [](int i) { return poses::breathe(i, 6); });
  draw("jump", poses::jump);
  draw("fall", poses::fall);
  // Run-away into the exit cave: a stride and a half, fading into the dark.
  t.drawSheet(sink, "player_primal", "runAway", [&](cairo_t* cr, int i) {
    // Frames 0 to 5 are solid. Then frame 6 gets 1 - 1/7, about 0.86, and the last, frame 11, gets
    // 1/7, about 0.14, so he is still faintly visible at the end.
    const double fade = i < 6 ? 1.0 : 1.0 - (i - 5) / 7.0;
    drawFigureFaded(cr, 110, gy, u, look, poses::run(2 * kPi * i / 8), fade);
  });
  t.drawSheet(sink, "player_primal", "attack", [&](cairo_t* cr, int i) {
    // 170 is the middle of this sheet's wider 340 frame, which gives the club room on both sides.
    drawFigure(cr, 170, gy, u, look, poses::swing(i));
    if (i == 3) {  // a swish behind the club at the blow
      // Cairo's y axis points down, so the arc runs clockwise on screen, from just left of
      // straight up, near (142, 44), to slightly below the right, near (288, 172). It is stroked
      // after the figure and so lies over it.
      cairo_arc(cr, 178, 150, 112, -1.9, 0.2);
      strokeColor(cr, kSwish, 6);
    }
  });
}

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  // Costumes are built once and captured by reference for the frames; the thrower's is shared by
  // his idle and throw sheets, so the two match.
  const Costume brute = furCostume(kBruteFurs, knottedClub(kWoodDark, kKnot));
  // The brute is 1.08 times the men's scale, about 0.78. He stands at x = 100 of 240, left of the
  // middle, which leaves more of the frame to his right.
  t.drawSheet(sink, "brute_primal", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.08, brute, poses::march(i, 10)); });
  const Costume thrower = furCostume(kThrowerFurs, spear(kFlintSpear));
  t.drawSheet(sink, "spearman_primal", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u, thrower, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_primal", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, thrower, poses::spearThrow(i)); });
  // The flying spear: horizontal, point to the right.
  t.drawSheet(sink, "spearman_primal", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kWood, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5, kFlint, kInk);
    // The binding comes last and is wider than the shaft, 8 against 5, so it wraps visibly over
    // the wood just behind the head.
    limb(cr, {246, 9}, {256, 9}, 8, kBinding, 1, kInk);
  });
  const CanineLook wolf{kWolfFur, kWolfFurBack, kWolfBelly, kWolfSaddle, kMaw, kFang, kWolfEye, kInk};
  t.drawSheet(sink, "wolf_primal", "main", [&](cairo_t* cr, int i) { canineFrame(cr, i, 8, wolf); });
}

void props(const Sink& sink) {
  // A fixed seed keeps the stones the same from one run to the next. The boulder, platform and
  // slope below have generators of their own, so changing the stones leaves them alone.
  Rng rng(20260101);
  // Pit-edge stones: big rocks, bottom on the ground line.
  const Rgba rockCols[4] = {kRock1, kRock2, kRock3, kRock4};
  for (int k = 0; k < 4; ++k) {
    Canvas c(220, 170);
    // The size shrinks with the number, 150, 138, 126 and 114, while the base stays at row 166, so
    // the four stones share one ground line.
    rock(c.cr, rng, 110, 166, 100, 150 - 12 * k, rockCols[k], kInk);
    grassTuft(c.cr, rng, 30, 166, 26, kTuftDark);
    grassTuft(c.cr, rng, 186, 166, 22, kTuftDark);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  // Decorative stones: small rocks, pebbles, a horned skull, a bone.
  for (int k = 0; k < 8; ++k) {
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    // Numbers 6 and 7 are the skull and the bone; 0 to 5 fall through to the plain rocks in the
    // last branch.
    if (k == 6) {
      ellipse(cr, 85, 70, 34, 26);
      fillStroke(cr, kSkull, kInk, 3);
      // The outline lies wholly left of 85, the skull's middle, which is passed as the axis. The
      // eyes below sit 13 to either side of the same line.
      hornPair(cr, 85, {{{56, 60}, {30, 50}, {24, 30}, {34, 14}, {40, 34}, {52, 44}, {64, 50}}}, kSkullHorn, 3, kInk);
      for (double x : {72.0, 98.0}) {
        ellipse(cr, x, 68, 8, 9);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
    } else if (k == 7) {
      limb(cr, {30, 90}, {140, 80}, 12, kHorn, 3, kInk);
      for (double x : {28.0, 142.0})
        for (double d : {-7.0, 7.0}) {
          // Two knobs sit at each end of the slanted bone, 7 above and below its axis: at y = 83
          // and 97 on the left, where the axis is at 90, and at 73 and 87 on the right, where it
          // is at 80.
          cairo_arc(cr, x, (x < 80 ? 90 : 80) + d, 9, 0, 2 * kPi);
          fillStroke(cr, kHorn, kInk, 3);
        }
      grassTuft(cr, rng, 90, 106, 30, kTuft);
    } else {
      // k runs from 0 to 5 here, so the weight goes from 0 to 5/6 and the stones shift step by
      // step from one colour towards the other. Stones with an even k get a smaller, paler
      // neighbour.
      const Rgba base = mix(kRock1, kPebbleDark, k / 6.0);
      rock(cr, rng, 85, 106, 70 - 5 * k, 60 - 4 * k, base, kInk);
      if (k % 2 == 0) rock(cr, rng, 140, 106, 22, 20, mix(base, kWhite, 0.1), kInk);
      grassTuft(cr, rng, 22, 106, 24, kTuft);
    }
    // stoneId() and treeId() need the extension added, while names such as edgeStone() are saved
    // as they come.
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // A round boulder (rolling boulders, slung stones).
    Canvas c(256, 256);
    cairo_t* cr = c.cr;
    // Radius 122 plus half of the 5 px outline reaches 124.5, so the circle stays inside the 256
    // square and its edge is not cut off.
    cairo_arc(cr, 128, 128, 122, 0, 2 * kPi);
    fillGradientStroke(
        cr, radialGradient(92, 88, 10, 128, 128, 130, {{0, kBoulderLit}, {0.55, kBoulder}, {1, kBoulderDark}}), kInk, 5);
    Rng r2(77);
    for (int k = 0; k < 9; ++k) {
      const double a = r2.range(0, 2 * kPi), d = r2.range(20, 90);
      // Pits are placed by angle and distance from the centre. At most 90 away and 14 wide, they
      // reach 104 and stay clear of the rim at 122.
      ellipse(cr, 128 + std::cos(a) * d, 128 + std::sin(a) * d, r2.range(6, 14), r2.range(4, 9));
      setColor(cr, kBoulderPit);
      cairo_fill(cr);
    }
    sink.save(c, kNames.boulder());
  }
  totem(sink, kNames.totem());
  {  // Platform: a lashed log, tiled sideways at the platform's height; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kLogLit}, {0.35, kLog}, {1, kLogDark}}));
    // Only the long edges are inked. Stroking the whole rectangle would draw an upright line at
    // both ends, which would show as a seam wherever two tiles meet.
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    Rng r3(5);
    for (int k = 0; k < 7; ++k) {
      const double x = r3.range(0, 240), y = r3.range(14, 34);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + r3.range(20, 50), y + r3.range(-2, 2));
      strokeColor(cr, kLogGrain, 2);
    }
    // Rope lashings at both ends, so cut tiles still end on a binding.
    for (double x : {20.0, 140.0}) {
      // Three slanted strokes make one lashing 18 px wide. They run from row 4 to row 44, two
      // pixels past the log at 6 to 42, so the rope seems to go round it.
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x + k * 6, 4);
        cairo_line_to(cr, x + 6 + k * 6, 44);
      }
      strokeColor(cr, kLogRope, 3);
    }
    sink.save(c, kNames.platform());
  }
  // The bog: reeds and cattails standing out of murky water.
  moor(sink, kNames.moor(), {kBogTop, kBogMid, kBogDeep, kDuckweed, kBogGlint, 31}, [](cairo_t* cr, Rng& r4) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 30; ++k) {
      // The first 15 reeds go to the left and the other 15 to the right, leaving the water between
      // x = 220 and 640 without stalks.
      const double x = k < 15 ? r4.range(60, 220) : r4.range(640, 820);
      const double top = r4.range(150, 290), bend = r4.range(-18, 18);
      reedStalk(cr, x, wl, top, bend, mix(kReedDark, kReedLight, r4.uniform()));
      if (k % 3 == 0) {
        // Every third reed carries a cattail. It is shifted by the same bend as the stalk, so it
        // stays on the leaning tip.
        ellipse(cr, x + bend, top + 14, 5, 16);
        fillStroke(cr, kCattail, kInk, 1.5);
      }
    }
  });
  {  // The generic slope: a grassy rock hill whose top is at (395, 162).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 395, topY = 162;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kHillTop}, {0.5, kHill}, {1, kHillFoot}}), kInk, 4);
    // The outline is traced a second time with 6, half the moss's width of 12, in place of the 0
    // used for the hill itself.
    slopeOutline(cr, topX, topY, 6, false);
    strokeColor(cr, kMoss, 12);
    Rng r5(9);
    for (int k = 0; k < 16; ++k) {
      const double x = r5.range(140, 680), y = r5.range(topY + 60, kSlopeH - 20);
      rock(cr, r5, x, y, r5.range(12, 30), r5.range(8, 20), kHillRock, kInk);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {
    Canvas c(420, 760);
    conifer(c.cr, 210, 756, 740, {kWoodDark, kPineDark, kPine, kInk});
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A broad oak.
    Canvas c(460, 700);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 200, 696);
    cairo_curve_to(cr, 210, 560, 190, 420, 230, 330);
    cairo_curve_to(cr, 250, 420, 240, 560, 270, 696);
    cairo_close_path(cr);
    fillStroke(cr, kBark, kInk, 4);
    // Branches are drawn before the leaves, which hide their ends: this one stops at (130, 330),
    // well within the leaf blob of size 90 at (120, 300).
    limb(cr, {225, 420}, {130, 330}, 18, kBark, 3, kInk);
    limb(cr, {240, 400}, {340, 320}, 16, kBark, 3, kInk);
    Rng r(3);
    leafBlobs(cr, r,
              {{230, 230, 120}, {120, 300, 90}, {340, 290, 95}, {180, 160, 90}, {290, 170, 90}, {230, 320, 80},
               {80, 250, 60}, {380, 230, 60}},
              1, kOakDark, kOakLight, kInk, 4);
    for (int k = 0; k < 30; ++k) {
      cairo_arc(cr, r.range(60, 400), r.range(90, 360), r.range(6, 14), 0, 2 * kPi);
      setColor(cr, kOakGlint);
      cairo_fill(cr);
    }
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A birch.
    Canvas c(300, 720);
    cairo_t* cr = c.cr;
    limb(cr, {150, 716}, {148, 160}, 22, kBirch, 3, kInk);
    Rng r(4);
    for (int k = 0; k < 14; ++k) {
      const double y = r.range(200, 690);
      // The marks start at x = 141 and are at most 14 long, so they stay on the trunk, which spans
      // roughly 138 to 160.
      limb(cr, {141, y}, {141 + r.range(6, 14), y}, 4, kInk, 0, kInk);
    }
    leafBlobs(cr, r, {{150, 170, 80}, {100, 240, 60}, {200, 230, 64}, {150, 100, 60}, {150, 300, 50}}, 1.2,
              kBirchLeafDark, kBirchLeafLight, kInk, 4);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Backdrops. Far: dawn sky, sun, snowy peaks and a smoking volcano.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.6, {{0, kSkyTop}, {0.55, kSkyMid}, {1, kSkyDawn}}));
  // The glow's circle, 60, is wider than the sun's 46, and the sun is painted afterwards, so the
  // disc keeps a crisp edge inside a soft halo.
  glow(cr, c.w, c.h, 30, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1100, 230, 60, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1100, 230, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  Rng r(1);
  for (int k = 0; k < 9; ++k) {  // clouds, wrapped at the edges
    const double x = r.range(0, kBackdropW), y = r.range(60, 220), w = r.range(80, 170);
    // Position and size are drawn outside the callback, so the copies made at different offsets
    // are the same cloud and join up across the picture's edge.
    wrapped(kBackdropW, [&](double o) {
      for (int b = 0; b < 4; ++b) {
        ellipse(cr, x + o + (b - 1.5) * w * 0.35, y - (b % 2) * 14, w * 0.32, w * 0.14);
        setColor(cr, kCloud);
        cairo_fill(cr);
      }
    });
  }
  // Kept as one constant because the snow's clip below must trace exactly the ridge that was
  // filled; with other waves, snow would hang in the sky or leave bare rims.
  const Wave peaks{{2, 50, 0.3}, {5, 26, 1.1}, {9, 12, 2.0}, {1, 20, 4.0}};
  ridge(cr, 380, peaks, kBackdropH);
  setColor(cr, kPeaks);
  cairo_fill(cr);
  // Snow caps: the same ridge, clipped to the mountains' upper band; the snow line wanders.
  cairo_save(cr);
  ridge(cr, 380, peaks, kBackdropH);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 0);
  // The snow is a sheet from the top of the picture down to about row 344. Clipped to the ridge,
  // it shows only where the mountains rise above that line.
  for (int x = 0; x <= kBackdropW; x += 4) cairo_line_to(cr, x, 344 + wave(x, {{23, 9, 0.3}, {57, 5, 1.7}}));
  cairo_line_to(cr, kBackdropW, 0);
  cairo_close_path(cr);
  setColor(cr, kSnow);
  cairo_fill(cr);
  // Drops the clip. Without this the volcano and the near hills would be cut off along the
  // mountain ridge.
  cairo_restore(cr);
  // Volcano; its foot reaches well below the nearer hills, whose crests dip to about 520.
  cairo_move_to(cr, 200, 560);
  cairo_curve_to(cr, 320, 480, 390, 360, 420, 300);
  cairo_line_to(cr, 470, 300);
  cairo_curve_to(cr, 500, 360, 570, 480, 700, 560);
  cairo_close_path(cr);
  setColor(cr, kVolcano);
  cairo_fill(cr);
  // The shaded flank away from the sun.
  cairo_move_to(cr, 420, 300);
  // Retraces the volcano's left flank with its control points in reverse order, so the shade's
  // outer edge falls exactly on the outline. Reshape both curves together.
  cairo_curve_to(cr, 390, 360, 320, 480, 200, 560);
  cairo_line_to(cr, 330, 560);
  cairo_curve_to(cr, 390, 470, 425, 380, 436, 300);
  cairo_close_path(cr);
  setColor(cr, kVolcanoShade);
  cairo_fill(cr);
  // A glow in the crater; the level file's smoke rises from it.
  ellipse(cr, 445, 302, 22, 6);
  setColor(cr, kCraterGlow);
  cairo_fill(cr);
  ridge(cr, 470, {{3, 24, 0.7}, {7, 12, 2.2}, {1, 10, 1.0}}, kBackdropH);
  setColor(cr, kFarHills);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: green hills with pine forest and a hide tent; below the ground line a dark chasm (seen
// in pits). The fire sprite burns beside the tent at (1496, 461).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const Wave hills{{2, 30, 1.5}, {4, 18, 0.2}, {11, 6, 0.9}};
  ridge(cr, 400, hills, kBackdropH);
  setColor(cr, kHillsBack);
  cairo_fill(cr);
  Rng r(2);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(50, 110);
    // Uses the same base 400 and the same waves as the ridge above, so trees follow the hills. The
    // extra 8 sinks their flat feet into the slope, where a corner might otherwise float.
    const double y = 400 + wave(x, hills) + 8;
    wrapped(kBackdropW, [&](double o) {
      polygon(cr, {{x + o - h * 0.22, y}, {x + o, y - h}, {x + o + h * 0.22, y}});
      setColor(cr, mix(kFarPineDark, kFarPine, r.uniform()));
      cairo_fill(cr);
    });
  }
  ridge(cr, 470, {{3, 16, 0.5}, {6, 8, 2.5}}, kBackdropH);
  setColor(cr, kHillsFront);
  cairo_fill(cr);
  polygon(cr, {{1400, 466}, {1436, 408}, {1472, 466}});
  fillStroke(cr, kTent, kRope, 2.5);
  polygon(cr, {{1436, 466}, {1428, 440}, {1444, 440}});
  setColor(cr, kTentDoor);
  cairo_fill(cr);
  limb(cr, {1430, 412}, {1424, 398}, 2, kWoodDark, 0, kInk);
  limb(cr, {1442, 412}, {1448, 398}, 2, kWoodDark, 0, kInk);
  // The ground line lies at 0.87 of the height (668 px).
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: the ground. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthMid}, {1, kEarthDeep}}));
  Rng r(3);
  for (int k = 0; k < 120; ++k) {  // strata and stones in the earth
    const double x = r.range(0, kBackdropW), y = r.range(gl + 30, kBackdropH - 10);
    // Height is taken from the width drawn just before it, so the stones are flat: a width of 20
    // gives 10 to 16.
    const double w = r.range(6, 22), h = w * r.range(0.5, 0.8);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, h);
      setColor(cr, mix(kPebble, kPebbleDeep, r.uniform()));
      cairo_fill(cr);
    });
  }
  // The grass band on top, its upper edge tufted.
  cairo_move_to(cr, 0, gl + 26);
  // The band's lower edge is traced left to right and its upper edge right to left, so that
  // closing the path gives one simple shape. It also covers stones that reach up to the turf.
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 22 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{40, 2.5, 0.4}, {97, 2, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kGrass);
  cairo_fill(cr);
  for (int k = 0; k < 260; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      // Seeded by k inside the callback, so the copies of a tuft at different offsets have the
      // same blades and height: k = 1 gives seed 38 each time.
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(10, 24), kGrassTuft);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  hunter(sink);
  enemies(sink);
  icons(sink);
  pickups(sink, kNames.scroll());
  props(sink);
  trees(sink);
  cave(sink, kNames.caveStart(), false);
  cave(sink, kNames.caveExit(), true);
  flag(sink, kNames.flag(1), kBannerGreen, false);
  flag(sink, kNames.flag(2), kBannerPurple, true);
  examSkin(sink, ThemeNames::plain("exam"));
  plantRig(sink, kFern, {{32.52, 19.39}, {-51.17, 41.53}, {-55.29, 83.93}, {-0.53, 119.02}, {60.84, 77.72}},
           26, frond({.leafLow = kFernLow, .leafHigh = kFernHigh, .rib = kFernRib}),
           "{\"skeleton\": {\"zoom\": 1, \"frameInterval\": 600}}\n");
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  // The 9 frames of 50 × 50 must agree with campFire(), which divides its cycle by 9 and places
  // the logs by fixed coordinates.
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, campFire);
  mammothPictures(theme(), sink);
  // The same earth, pebble and grass colours as in nearLayer(), so the pit lips and the ground
  // strip match the ground they adjoin. Change them together.
  const EarthStyle earth{kEarth, kEarthMid, kEarthDeep, kPebble, kPebbleDeep, kRock4, kGrass, kGrassTuft, kInk, 4401, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  // Built on the first call and shared from then on. drawAll is only stored here, so the painters
  // may call theme(), but sheetTable() must not, since it runs while t is still being built.
  static const Theme t{"primal", sheetTable(), drawAll};
  return t;
}

// Constructing this object is what makes the theme known. It stays last so that the constants
// sheetTable() depends on are set up before it.
const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::primal
