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
    {"egypt", {{0.15234, 0.62891}, {0.16797, 0.70117}, {0.18359, 0.77539}, {0.19531, 0.85156}, {0.20703, 0.92188}}},
    {"mesopotamia", {{0.47656, 0.27734}, {0.45508, 0.37305}, {0.49219, 0.43164}, {0.53516, 0.52539}}},
    {"babylon", {{0.43945, 0.47266}}},
    {"phoenicia", {{0.23828, 0.27734}, {0.22852, 0.32813}, {0.21875, 0.37891}}},
    {"palestine", {{0.20703, 0.47461}}},
    {"assyria", {{0.56576, 0.13574}, {0.54688, 0.22559}}},
    {"persia", {{0.71875, 0.45703}, {0.78516, 0.55078}, {0.86328, 0.63477}}},
};

const HighlightPoints kMap2b = {
    {"india",
     {{0.18121, 0.15601}, {0.24832, 0.22762}, {0.21477, 0.30946}, {0.29530, 0.30691}, {0.36913, 0.33248},
      {0.43624, 0.37340}, {0.18792, 0.40921}, {0.26846, 0.45013}, {0.34228, 0.47570}, {0.24161, 0.55243},
      {0.30201, 0.63939}, {0.27517, 0.73402}, {0.29530, 0.84399}}},
    {"china",
     {{0.63758, 0.25575}, {0.72483, 0.22506}, {0.81208, 0.27110}, {0.69128, 0.38107}, {0.78523, 0.42967},
      {0.86577, 0.49872}}},
};

const HighlightPoints kMap3a = {
    {"crete", {{0.58073, 0.88574}}},   {"mycenae", {{0.39062, 0.56152}}}, {"troy", {{0.78646, 0.34668}}},
    {"olympus", {{0.45443, 0.2627}}},  {"ithaca", {{0.24609, 0.51953}}},  {"dodona", {{0.26823, 0.28809}}},
    {"pylos", {{0.3125, 0.68066}}},    {"delphi", {{0.36393, 0.41016}}},
};

const HighlightPoints kMap3b = {
    {"athens", {{0.30879, 0.47483}}},
    {"sparta", {{0.28218, 0.53648}}},
    {"corinth", {{0.29084, 0.46043}}},
    {"colonization",
     {{0.05446, 0.53032}, {0.07921, 0.45015}, {0.11139, 0.40493}, {0.15099, 0.47379}, {0.17574, 0.57348},
      {0.20050, 0.51182}, {0.13614, 0.62076}, {0.22277, 0.33299}, {0.33540, 0.28777}, {0.38428, 0.24255},
      {0.45297, 0.18910}, {0.52165, 0.15005}, {0.58787, 0.19527}, {0.62252, 0.27749}, {0.41894, 0.31654},
      {0.43627, 0.69990}, {0.36138, 0.72662}}},
    {"blackSea", {{0.44678, 0.18087}, {0.52042, 0.12333}, {0.58663, 0.16855}, {0.50928, 0.25077}}},
    {"persianWars", {{0.30879, 0.47483}, {0.31064, 0.44707}, {0.29827, 0.43371}, {0.29394, 0.49024}}},
    {"xerxesRoute", {{0.46163, 0.46866}, {0.40099, 0.34635}, {0.34468, 0.27852}, {0.30569, 0.38130}, {0.30755, 0.46557}}},
    {"olympia", {{0.25248, 0.50873}}},
    {"chaeronea", {{0.29332, 0.42137}}},
    {"macedonia", {{0.27351, 0.30216}, {0.29827, 0.27955}, {0.32302, 0.29911}, {0.29332, 0.33710}, {0.26300, 0.32785}}},
    {"alexanderRoute",
     {{0.29332, 0.30216}, {0.40099, 0.34635}, {0.50000, 0.55498}, {0.43627, 0.73895}, {0.67636, 0.55190}}},
    {"alexandria", {{0.43627, 0.73895}}},
    {"rhodes", {{0.38985, 0.58376}}},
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
    {"rome", {{0.45649, 0.45276}}},
    {"carthage", {{0.41084, 0.61141}}},
    {"hannibalRoute",
     {{0.10128, 0.53565}, {0.13695, 0.49198}, {0.19972, 0.45811}, {0.27746, 0.41889}, {0.34879, 0.38503},
      {0.39943, 0.3886}}},
    {"easternMediterranean", {{0.62767, 0.53832}, {0.70613, 0.57576}, {0.77746, 0.62210}, {0.73609, 0.73975}}},
    {"empireExtent",
     {{0.07703, 0.58467}, {0.22111, 0.16221}, {0.33666, 0.27808}, {0.55064, 0.28699}, {0.72461, 0.33155},
      {0.88017, 0.51872}, {0.80599, 0.77540}, {0.61341, 0.82353}, {0.28103, 0.71658}}},
    {"jerusalem", {{0.81740, 0.71123}}},
    {"londinium", {{0.22254, 0.14617}}},
    {"pompeii", {{0.48645, 0.49376}}},
    {"constantinople", {{0.68188, 0.40998}}},
    {"gothsRoute",
     {{0.74750, 0.20143}, {0.68759, 0.27451}, {0.62197, 0.33155}, {0.54779, 0.36542}, {0.48502, 0.40463},
      {0.45649, 0.45276}}},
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

// The two later time scales share one layout: each period is a stretch of the time bar, then a
// card in a grid of five columns below it, in the order of the periods.
struct CardGrid {
  double left, top, width, height, stepX, stepY;
};

HighlightRects barsAndCards(double barTop, double barBottom, const CardGrid& grid,
                            const std::vector<std::pair<const char*, std::pair<double, double>>>& periods) {
  HighlightRects out;
  for (size_t i = 0; i < periods.size(); ++i) {
    const auto& [key, stretch] = periods[i];
    const double cardX = grid.left + double(i % 5) * grid.stepX;
    const double cardY = grid.top + double(i / 5) * grid.stepY;
    out[key] = {ltrb(stretch.first, barTop, stretch.second, barBottom),
                Rect{cardX, cardY, grid.width, grid.height}};
  }
  return out;
}

const HighlightRects kTime3 = barsAndCards(0.26008, 0.30242,
                                           CardGrid{0.03342, 0.56048, 0.18159, 0.11795, 0.19359, 0.13},
                                           {{"minoan", {0.05864, 0.30202}},
                                            {"mycenaean", {0.22000, 0.36500}},
                                            {"darkAges", {0.36500, 0.45000}},
                                            {"archaicPolis", {0.45000, 0.58000}},
                                            {"colonization", {0.46500, 0.57000}},
                                            {"olympicGames", {0.44500, 0.95000}},
                                            {"persianWars", {0.64000, 0.67500}},
                                            {"athenianDemocracy", {0.60000, 0.74000}},
                                            {"classicalCulture", {0.64000, 0.80000}},
                                            {"peloponnesian", {0.72000, 0.76000}},
                                            {"macedonRise", {0.76000, 0.80500}},
                                            {"alexander", {0.80500, 0.83000}},
                                            {"hellenism", {0.83000, 0.95000}}});

const HighlightRects kTime4 = barsAndCards(0.24294, 0.2752,
                                           CardGrid{0.02901, 0.46976, 0.18978, 0.15121, 0.19428, 0.165},
                                           {{"etruscans", {0.05549, 0.44262}},
                                            {"kings", {0.10500, 0.28000}},
                                            {"earlyRepublic", {0.28000, 0.40000}},
                                            {"italyConquest", {0.34000, 0.44000}},
                                            {"punicWars", {0.44000, 0.50500}},
                                            {"mediterraneanConquest", {0.46000, 0.56000}},
                                            {"civilWars", {0.56000, 0.62000}},
                                            {"slaveryAndSpartacus", {0.55000, 0.59500}},
                                            {"caesarDictatorship", {0.60000, 0.62500}},
                                            {"octavianPrincipate", {0.62500, 0.66000}},
                                            {"romanEmpire", {0.62500, 0.90000}},
                                            {"christianity", {0.66000, 0.95000}},
                                            {"scienceCultureLife", {0.64000, 0.80000}},
                                            {"lateEmpire", {0.80000, 0.92000}},
                                            {"greatMigration", {0.86000, 0.95000}}});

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
