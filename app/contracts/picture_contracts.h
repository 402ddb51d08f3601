// What the game expects of the pictures the build draws: sizes, the boxes the game writes or
// places into, anchors and file names. The game and the picture generators both read these
// tables, so a picture and the code that uses it cannot drift apart. Plain constexpr data only:
// no engine or library header, so the tools include it as well as the app.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvanta::contracts {

// A box in picture pixels: left, top, width, height.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  constexpr double right() const { return x + w; }
  constexpr double bottom() const { return y + h; }
};
// A box from its four edges.
constexpr Box edges(double left, double top, double right, double bottom) {
  return Box{left, top, right - left, bottom - top};
}

// ---- Backdrop layers ("bg_far_<theme>.png", "bg_mid_…", "bg_near_…") -------------------------------
// The layers repeat sideways. The near layer's ground line lies at this share of its height: the
// game lines the picture's row up with the world's ground.
inline constexpr double kNearGroundRow = 350.0 / 1024.0;

// ---- Moor pictures ("1_moor_<theme>.png") ---------------------------------------------------------
// Where the water and the floor lie in a parallax theme's moor picture (rows of the picture), and
// how far below the ground line the water shows (background pixels).
struct MoorGeometry {
  std::string_view theme;
  double imageWidth, waterLinePx, floorLinePx, waterOffset;
};
inline constexpr std::array<MoorGeometry, 4> kMoorGeometries{{
    {"egypt", 1141, 76, 200, 10},
    {"phoenicia", 1141, 76, 200, 10},
    {"rome", 1141, 76, 200, 10},
    {"mesopotamia", 1499, 175, 305, 30},
}};
constexpr const MoorGeometry* moorGeometry(std::string_view theme) {
  for (const MoorGeometry& g : kMoorGeometries)
    if (g.theme == theme) return &g;
  return nullptr;
}

// The water body's span inside a moor picture (columns), known by the picture's width.
struct MoorBody {
  double width, bodyStart, bodyEnd;
};
inline constexpr std::array<MoorBody, 3> kMoorBodies{{
    {1492, 256, 1183},
    {1141, 163, 1018},
    {1499, 185, 1328},
}};
constexpr const MoorBody* moorBody(long width) {
  for (const MoorBody& b : kMoorBodies)
    if (long(b.width) == width) return &b;
  return nullptr;
}

// ---- Exam skins ("exam*.png") -----------------------------------------------------------------
// An exam skin is stretched over a 1672 × 941 box; the questions are written into its writing
// area (box pixels), which the picture keeps plain.
inline constexpr double kExamBoxW = 1672, kExamBoxH = 941;
struct ExamSkin {
  std::string_view file;  // below assets/images/, without ".png"
  Box writing;
};
inline constexpr std::array<ExamSkin, 9> kExamSkins{{
    {"exam_greece2", {479, 312, 569, 469}},
    {"exam_rome2", {458, 358, 561, 367}},
    {"exam_rome", {393, 303, 626, 488}},
    {"exam_china", {466, 198, 575, 550}},
    {"exam_india", {558, 197, 411, 588}},
    {"exam_phoenicia", {470, 195, 527, 550}},
    {"exam_mesopotamia", {416, 220, 600, 540}},
    {"exam_greece", {458, 275, 586, 513}},
    {"exam_egypt", {400, 260, 600, 470}},
}};
// The plain skin every theme without its own falls back to.
inline constexpr ExamSkin kPlainExamSkin{"exam", {340, 270, 800, 440}};
constexpr const ExamSkin& examSkin(std::string_view file) {
  for (const ExamSkin& s : kExamSkins)
    if (s.file == file) return s;
  return kPlainExamSkin;
}

// ---- Dialog skins of the scroll plates ("dlg*.png") ---------------------------------------------
// The picture's size and the writing area the plate's text is laid into (picture pixels).
struct DialogSkin {
  std::string_view theme, file;  // file below assets/images/, without ".png"
  double width, height;
  Box writing;
};
inline constexpr std::array<DialogSkin, 6> kDialogSkins{{
    {"primal", "dlg", 1200, 800, {230, 102, 788, 557}},
    {"china", "dlg_china", 1200, 800, {122, 123, 959, 546}},
    {"india", "dlg_india", 661, 463, {138, 88, 379, 276}},
    {"egypt", "dlg_egypt", 1536, 1024, {181, 168, 1174, 662}},
    {"mesopotamia", "dlg_mesopotamia", 1200, 800, {138, 168, 934, 472}},
    {"rome", "dlg_rome", 800, 533, {59, 44, 682, 451}},
}};
// A theme's dialog skin; the primal one for a theme without its own.
constexpr const DialogSkin& dialogSkin(std::string_view theme) {
  for (const DialogSkin& s : kDialogSkins)
    if (s.theme == theme) return s;
  return kDialogSkins[0];
}

// ---- Heads-up display ("<chapter>_status.png", "icon_*.png") -------------------------------------
// The bar pictures are drawn 1672 × 128; the whole bar scales with the screen's width. Each
// chapter's bar has three recessed zones: the hearts, the title and the buttons.
inline constexpr double kHudBarW = 1672, kHudBarH = 128;
inline constexpr int kHudIconSize = 64;
struct HudZones {
  Box hearts, title, buttons;
};
inline constexpr std::array<HudZones, 4> kHudZones{{
    {edges(91, 33, 457, 86), edges(535, 29, 1104, 86), edges(1161, 31, 1560, 85)},
    {edges(103, 35, 481, 77), edges(537, 32, 1119, 79), edges(1171, 34, 1564, 78)},
    {edges(103, 35, 481, 77), edges(537, 32, 1119, 79), edges(1171, 34, 1564, 78)},
    {edges(98, 35, 479, 86), edges(553, 27, 1085, 94), edges(1161, 30, 1550, 86)},
}};

// ---- Plant rigs ----------------------------------------------------------------------------------
// A swaying plant: part pictures <folder>/part1.png .. part<parts>.png and a rig file, both below
// assets/images/, shown in the levels of its plant theme.
struct PlantRig {
  std::string_view theme, folder, rigFile;
  size_t parts;
};
inline constexpr std::array<PlantRig, 5> kPlantRigs{{
    {"primal", "fern", "fern/fern.json", 5},
    {"egypt", "papyrus", "papyrus/Papirus.json", 3},
    {"mesopotamia", "reed", "reed/Trastnic.json", 5},
    {"phoenicia", "oleandr", "oleandr/Oleandr.json", 4},
    {"india", "sugarcane", "sugarcane/Trostrink_shugar.json", 6},
}};

}  // namespace orvanta::contracts
