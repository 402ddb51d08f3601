// Where the level's places and periods lie on each chapter picture, as fractions of its size.
#include <array>
#include <utility>

#include "app/screens/game_screen/fullscreen/fullscreen_image.h"

namespace orvanta::game_screen {

namespace {

using engine::Point;
using engine::Rect;

Rect ltrb(double l, double t, double r, double b) { return Rect::ltrb(l, t, r, b); }

const HighlightPoints kMap2 = {
    {"egypt", {{0.12593, 0.54229}, {0.16482, 0.79138}, {0.11994, 0.62756}, {0.12443, 0.58493}, {0.10498, 0.52658}}},
    {"mesopotamia", {{0.43753, 0.30277}, {0.59145, 0.54550}, {0.50857, 0.43302}, {0.35069, 0.24357}}},
    {"babylon", {{0.43945, 0.47266}}},
    {"phoenicia", {{0.26010, 0.31040}, {0.25712, 0.35245}, {0.24765, 0.39159}}},
    {"palestine", {{0.23465, 0.50001}}},
    {"assyria", {{0.56576, 0.13574}, {0.54688, 0.22559}}},
    {"persia", {{0.72410, 0.52573}, {0.79794, 0.72119}, {0.60683, 0.40846}}},
};

const HighlightPoints kMap2b = {
    {"india",
     {{0.29149, 0.46029}, {0.24727, 0.79971}, {0.17147, 0.17142}, {0.08935, 0.39529}, {0.19673, 0.61916},
      {0.43678, 0.40252}, {0.25990, 0.30141}, {0.32307, 0.60472}, {0.17778, 0.48195}, {0.15252, 0.29419},
      {0.39256, 0.51084}, {0.34202, 0.35919}, {0.26622, 0.69138}}},
    {"china",
     {{0.80786, 0.26174}, {0.89388, 0.05277}, {0.75410, 0.48300}, {0.72722, 0.09580}, {0.89925, 0.40924},
      {0.95302, 0.24330}}},
};

const HighlightPoints kMap3a = {
    {"crete", {{0.58073, 0.88574}}},   {"mycenae", {{0.39062, 0.56152}}}, {"troy", {{0.78646, 0.34668}}},
    {"olympus", {{0.45443, 0.2627}}},  {"ithaca", {{0.24609, 0.51953}}},  {"dodona", {{0.26823, 0.28809}}},
    {"pylos", {{0.3125, 0.68066}}},    {"delphi", {{0.36393, 0.41016}}},
};

const HighlightPoints kMap3b = {
    {"athens", {{0.29130, 0.47746}}},
    {"sparta", {{0.26766, 0.51614}}},
    {"corinth", {{0.27586, 0.48059}}},
    {"colonization",
     {{0.09220, 0.49371}, {0.10641, 0.50598}, {0.13502, 0.38537}, {0.14413, 0.47212}, {0.13757, 0.51614},
      {0.17310, 0.37225}, {0.25710, 0.69600}, {0.21337, 0.33670}, {0.36369, 0.29057}, {0.38100, 0.21567},
      {0.46937, 0.19747}, {0.52348, 0.16573}, {0.60602, 0.26518}, {0.52093, 0.33755}, {0.38701, 0.34940},
      {0.41653, 0.77725}, {0.36733, 0.25672}}},
    {"blackSea", {{0.42845, 0.24656}, {0.60461, 0.31970}, {0.55539, 0.10458}, {0.52171, 0.25086}}},
    {"persianWars", {{0.29554, 0.47043}, {0.28297, 0.46747}, {0.26967, 0.44292}, {0.28716, 0.47890}}},
    {"xerxesRoute",
     {{0.50581, 0.44716}, {0.41972, 0.47079}, {0.35028, 0.40858}, {0.28586, 0.36265}, {0.29135, 0.47763}}},
    {"olympia", {{0.25309, 0.49202}}},
    {"chaeronea", {{0.27513, 0.45604}}},
    {"macedonia", {{0.26136, 0.36463}, {0.29066, 0.35617}, {0.27473, 0.34665}, {0.24989, 0.37415}, {0.27410, 0.36781}}},
    {"alexanderRoute",
     {{0.26930, 0.35998}, {0.35640, 0.38791}, {0.51856, 0.52756}, {0.40414, 0.76455}, {0.65066, 0.54618}}},
    {"alexandria", {{0.40414, 0.76455}}},
    {"rhodes", {{0.36678, 0.55779}}},
};

const HighlightPoints kMap4a = {
    {"rome", {{0.41992, 0.37988}}},
    {"sicily", {{0.47461, 0.82715}, {0.57227, 0.81934}, {0.56055, 0.86816}}},
    {"sardinia", {{0.11133, 0.5127}, {0.13997, 0.4873}, {0.11393, 0.60547}}},
    {"capua", {{0.51107, 0.43457}}},
    {"tarentum", {{0.79167, 0.5498}}},
    {"regium", {{0.65365, 0.77539}}},
    {"pompeii", {{0.53776, 0.51172}}},
};

const HighlightPoints kMap4b = {
    {"rome", {{0.39917, 0.46600}}},
    {"carthage", {{0.35427, 0.61284}}},
    {"hannibalRoute",
     {{0.10128, 0.53565}, {0.13695, 0.49198}, {0.19972, 0.45811}, {0.27746, 0.41889}, {0.34879, 0.38503},
      {0.39943, 0.3886}}},
    {"easternMediterranean", {{0.72810, 0.64266}, {0.87764, 0.74366}, {0.61494, 0.52146}, {0.84530, 0.59216}}},
    {"empireExtent",
     {{0.05044, 0.29761}, {0.10034, 0.66674}, {0.34155, 0.70583}, {0.56957, 0.80091}, {0.76164, 0.89272},
      {0.92095, 0.75616}, {0.78718, 0.37734}, {0.57241, 0.30026}, {0.33504, 0.25378}}},
    {"jerusalem", {{0.87203, 0.76055}}},
    {"londinium", {{0.13707, 0.18573}}},
    {"pompeii", {{0.44095, 0.49922}}},
    {"constantinople", {{0.74213, 0.49164}}},
    {"gothsRoute",
     {{0.80490, 0.25886}, {0.74531, 0.35063}, {0.66913, 0.41943}, {0.58391, 0.46959}, {0.49107, 0.48902},
      {0.39917, 0.46600}}},
};

const HighlightRects kTime2 = {
    {"sumer", {ltrb(0.02393, 0.21484, 0.37354, 0.33073)}},
    {"akkad", {ltrb(0.3374, 0.59245, 0.40527, 0.70182)}},
    {"oldBabylon", {ltrb(0.46436, 0.21745, 0.58447, 0.33203)}},
    {"neoBabylon", {ltrb(0.46436, 0.21745, 0.58447, 0.33203)}},
    {"phoenicia", {ltrb(0.67139, 0.21745, 0.87695, 0.33203)}},
    {"harappa", {ltrb(0.08, 0.34, 0.66, 0.44)}},
    {"india", {ltrb(0.08301, 0.34375, 0.66064, 0.45833)}},
    {"palestine", {ltrb(0.67041, 0.34766, 0.85889, 0.45573)}},
    {"persia", {ltrb(0.8623, 0.34635, 0.93652, 0.45573)}},
    {"egypt", {ltrb(0.13086, 0.46745, 0.93652, 0.57813)}},
    {"china", {ltrb(0.53662, 0.58984, 0.96191, 0.70182)}},
    {"assyria", {ltrb(0.73047, 0.71224, 0.84912, 0.81641)}},
};

// The two later time scales share one layout: each period is a stretch of the time bar, placed by
// its years on a true axis through the first period's stretch, then a card in a grid of five columns
// below it, in the order of the periods. Years before our era are negative.
struct CardGrid {
  double left, top, width, height, stepX, stepY;
};
struct Years {
  double from, to;
};
struct TimeBar {
  double top, bottom;
  Years first;                   // the first period's years ...
  double firstLeft, firstRight;  // ... and where its stretch lies
  double x(double year) const {
    return firstLeft + (year - first.from) * (firstRight - firstLeft) / (first.to - first.from);
  }
};

HighlightRects barsAndCards(const TimeBar& bar, const CardGrid& grid,
                            const std::vector<std::pair<const char*, Years>>& periods) {
  HighlightRects out;
  for (size_t i = 0; i < periods.size(); ++i) {
    const auto& [key, years] = periods[i];
    const double cardX = grid.left + double(i % 5) * grid.stepX;
    const double cardY = grid.top + double(i / 5) * grid.stepY;
    out[key] = {ltrb(bar.x(years.from), bar.top, bar.x(years.to), bar.bottom),
                Rect{cardX, cardY, grid.width, grid.height}};
  }
  return out;
}

// Early Greece, 2000 to 30 BC; the Olympic games run past the scale's end.
const HighlightRects kTime3 = barsAndCards(TimeBar{0.26008, 0.30242, {-2000, -1450}, 0.05864, 0.30202},
                                           CardGrid{0.03342, 0.56048, 0.18159, 0.11795, 0.1895, 0.13},
                                           {{"minoan", {-2000, -1450}},
                                            {"mycenaean", {-1600, -1100}},
                                            {"darkAges", {-1100, -800}},
                                            {"archaicPolis", {-800, -500}},
                                            {"colonization", {-750, -550}},
                                            {"olympicGames", {-776, -30}},
                                            {"persianWars", {-500, -449}},
                                            {"athenianDemocracy", {-508, -322}},
                                            {"classicalCulture", {-500, -300}},
                                            {"peloponnesian", {-431, -404}},
                                            {"macedonRise", {-359, -336}},
                                            {"alexander", {-336, -323}},
                                            {"hellenism", {-323, -30}}});

// Rome, from the Etruscans (800 BC) to AD 476.
const HighlightRects kTime4 = barsAndCards(TimeBar{0.24294, 0.2752, {-800, -264}, 0.05549, 0.44262},
                                           CardGrid{0.02901, 0.46976, 0.18978, 0.15121, 0.1905, 0.165},
                                           {{"etruscans", {-800, -264}},
                                            {"kings", {-753, -509}},
                                            {"earlyRepublic", {-509, -264}},
                                            {"italyConquest", {-396, -264}},
                                            {"punicWars", {-264, -146}},
                                            {"mediterraneanConquest", {-200, -30}},
                                            {"civilWars", {-88, -30}},
                                            {"slaveryAndSpartacus", {-200, -71}},
                                            {"caesarDictatorship", {-49, -44}},
                                            {"octavianPrincipate", {-27, 14}},
                                            {"romanEmpire", {-27, 476}},
                                            {"christianity", {1, 380}},
                                            {"scienceCultureLife", {-100, 200}},
                                            {"lateEmpire", {284, 476}},
                                            {"greatMigration", {375, 476}}});

const std::array<KnownPicture, 9> kKnown = {{
    {"assets/images/2_map.png", true, 1.5, &kMap2, nullptr},
    {"assets/images/2_map2.png", true, 447.0 / 391.0, &kMap2b, nullptr},
    {"assets/images/3_map_1.png", true, 1.5, &kMap3a, nullptr},
    {"assets/images/3_map_2.png", true, 1616.0 / 973.0, &kMap3b, nullptr},
    {"assets/images/4_map_1.png", true, 1.5, &kMap4a, nullptr},
    {"assets/images/4_map_2.png", true, 701.0 / 561.0, &kMap4b, nullptr},
    {"assets/images/2_time.png", false, 8.0 / 3.0, nullptr, &kTime2},
    {"assets/images/3_time.png", false, 793.0 / 496.0, nullptr, &kTime3},
    {"assets/images/4_time.png", false, 793.0 / 496.0, nullptr, &kTime4},
}};

}  // namespace

const KnownPicture* knownPicture(const std::string& asset) {
  for (const KnownPicture& k : kKnown)
    if (asset == k.asset) return &k;
  return nullptr;
}

const HighlightPoints& mapHighlightPoints(const std::string& set) {
  static const HighlightPoints kNone;
  static const std::map<std::string, const HighlightPoints*> kSets = {
      {"2_map", &kMap2},   {"2_map2", &kMap2b}, {"3_map_1", &kMap3a},
      {"3_map_2", &kMap3b}, {"4_map_1", &kMap4a}, {"4_map_2", &kMap4b}};
  const auto it = kSets.find(set);
  return it == kSets.end() ? kNone : *it->second;
}

const HighlightRects& timelineHighlightRects(const std::string& set) {
  static const HighlightRects kNone;
  static const std::map<std::string, const HighlightRects*> kSets = {
      {"2_time", &kTime2}, {"3_time", &kTime3}, {"4_time", &kTime4}};
  const auto it = kSets.find(set);
  return it == kSets.end() ? kNone : *it->second;
}

}  // namespace orvanta::game_screen
