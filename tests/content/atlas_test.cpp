// The atlas: projection and time-axis fitting, the reader of GMT's text dumps, and every chapter map
// and time scale of the atlas data fitted to the game's own highlight tables.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "tools/maps/atlas.h"

namespace orvanta::atlas {
namespace {

using game_screen::mapHighlightPoints;
using game_screen::timelineHighlightRects;

constexpr double kPi = 3.14159265358979323846;

std::vector<Anchor> anchorsOf(const Projection& p, const std::vector<LonLat>& places) {
  std::vector<Anchor> out;
  for (const LonLat& g : places) out.push_back({g, p(g)});
  return out;
}

const std::vector<LonLat> kPlaces = {{31.2, 30.0}, {44.4, 32.5}, {35.2, 31.8}, {52.9, 29.9}, {43.1, 36.4}};

TEST(AtlasFit, RecoversTheProjectionOrKeepsItsParallelWithinTheBounds) {
  const Projection truth{-900, 40 * std::cos(30 * kPi / 180), 1900, 40};
  struct Case {
    double minParallel, maxParallel, parallel;
  };
  for (const Case& c : {Case{0, 60, 30}, Case{40, 55, 40}, Case{5, 20, 20}}) {
    SCOPED_TRACE(c.minParallel);
    const Projection p = fitProjection(anchorsOf(truth, kPlaces), c.minParallel, c.maxParallel);
    EXPECT_NEAR(p.standardParallel(), c.parallel, 1e-6);
    if (c.parallel == 30) {
      EXPECT_NEAR(p.x0, truth.x0, 1e-6);
      EXPECT_NEAR(p.kx, truth.kx, 1e-9);
      EXPECT_NEAR(p.y0, truth.y0, 1e-6);
      EXPECT_NEAR(p.ky, truth.ky, 1e-9);
    }
  }
  EXPECT_THROW(fitProjection(anchorsOf(truth, {{30, 30}, {30, 31}, {30, 32}}), 0, 60), std::runtime_error);
}

TEST(AtlasFit, DistanceToATownALineAndALand) {
  const Projection p{0, 1, 0, 1};  // x = lon, y = −lat
  const Shape town{Shape::Point, {{0, 0}}};
  const Shape towns{Shape::Points, {{0, 0}, {10, 0}}};
  const Shape coast{Shape::Line, {{0, 0}, {10, 0}}};
  const Shape land{Shape::Area, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  struct Case {
    const Shape* shape;
    Xy at;
    double distance;
  };
  for (const Case& c : {Case{&town, {3, 4}, 5}, Case{&towns, {13, 4}, 5}, Case{&towns, {5, 3}, std::hypot(5, 3)},
                        Case{&coast, {5, 3}, 3}, Case{&coast, {13, 4}, 5},
                        Case{&land, {5, -5}, 0}, Case{&land, {15, -5}, 5}, Case{&land, {5, 2}, 2}}) {
    SCOPED_TRACE(c.at.x);
    EXPECT_NEAR(nearestOnShape(p, *c.shape, c.at).distance, c.distance, 1e-9);
  }
}

TEST(AtlasFit, PullsEveryPointIntoItsPlace) {
  const Projection truth{-900, 40 * std::cos(33 * kPi / 180), 1900, 40};
  std::map<std::string, Place> places;
  std::map<std::string, std::vector<Xy>> highlights;
  places["a"] = {{Shape::Point, {{31.2, 30.0}}}};
  places["b"] = {{Shape::Point, {{44.4, 32.5}}}};
  places["land"] = {{Shape::Area, {{46, 35}, {52, 36}, {56, 28}, {50, 28}}}};
  highlights["a"] = {truth({31.2, 30.0})};
  highlights["b"] = {truth({44.4, 32.5})};
  highlights["land"] = {truth({50, 33}), truth({52, 30})};
  highlights["unplaced"] = {{0, 0}};
  const MapFit fit = fitMap(places, highlights);
  EXPECT_LT(fit.maxError, 1e-6);
  EXPECT_EQ(fit.errors.at("land").size(), 2u);
  EXPECT_NEAR(fit.projection(LonLat{40, 31}).x, truth(LonLat{40, 31}).x, 1e-3);

  highlights.erase("b");
  EXPECT_THROW(fitMap(places, highlights), std::runtime_error);
}

TEST(AtlasFit, PlacedRowsHoldTheProjectionAndAGivenRowKeepsItsError) {
  // Three towns on their places and one given town drawn 60 px east of its own.
  const Projection truth{-900, 40 * std::cos(33 * kPi / 180), 1900, 40};
  std::map<std::string, Place> places;
  std::map<std::string, std::vector<Xy>> highlights;
  const std::map<std::string, LonLat> towns = {{"a", {31.2, 30.0}}, {"b", {44.4, 32.5}}, {"c", {35.2, 36.8}},
                                               {"given", {40.0, 34.0}}};
  for (const auto& [key, g] : towns) {
    places[key] = {{Shape::Point, {g}}};
    highlights[key] = {truth(g)};
  }
  highlights["given"][0].x += 60;
  Frame frame{1500, 1000, 0.05, {towns.at("a"), towns.at("b")}, {"given"}};
  MapFit fit = fitMap(places, highlights, &frame);
  for (const char* key : {"a", "b", "c"}) EXPECT_LT(fit.errors.at(key)[0], 1.0) << key;
  EXPECT_NEAR(fit.errors.at("given")[0], 60, 1.0);
  // Without given rows every row counts alike: the far one is met halfway.
  frame.given.clear();
  fit = fitMap(places, highlights, &frame);
  EXPECT_LT(fit.maxError, 45);
}

TEST(AtlasFit, TimeAxisThroughBothEndsOfEveryCard) {
  // x = 2000 + 0.5·year: exact cards, then one card shifted by 10 px moves the axis by its share.
  std::vector<Span> spans = {{-3000, -2000, 500, 1000}, {-1000, -500, 1500, 1750}};
  TimeAxis axis = fitTimeAxis(spans);
  EXPECT_NEAR(axis.x(-2500), 750, 1e-9);
  EXPECT_NEAR(axis.k, 0.5, 1e-12);
  spans[1].left += 10, spans[1].right += 10;
  axis = fitTimeAxis(spans);
  EXPECT_GT(axis.x(-750), 1625);
  EXPECT_LT(axis.x(-750), 1635);
  EXPECT_THROW(fitTimeAxis({{-500, -500, 10, 20}}), std::runtime_error);
}

TEST(AtlasGeography, ReadsSegmentsAndJoinsTheCutPieces) {
  // A square shore cut into three pieces (given out of order) and a river cut in two.
  std::istringstream dump(
      "> Shore Bin # 1, Level 1\n1 0\n1 1\n"
      "> Shore Bin # 2, Level 1\n0 0\n1 0\n"
      "> Shore Bin # 3, Level 1\n1 1\n0 1\n0 0\n"
      "> River\n5\t5\n6\t6\nnot a point\n\n"
      "> River\n4 4\n5 5\n");
  const std::vector<Polyline> pieces = readSegments(dump);
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[3].points.size(), 2u);
  const std::vector<Polyline> whole = joinSegments(pieces);
  ASSERT_EQ(whole.size(), 2u);
  int rings = 0;
  for (const Polyline& line : whole) {
    if (line.closed()) {
      ++rings;
      EXPECT_EQ(line.points.size(), 5u);
    } else {
      ASSERT_EQ(line.points.size(), 3u);
      EXPECT_EQ(line.points.front().lon, 4);
      EXPECT_EQ(line.points.back().lon, 6);
    }
  }
  EXPECT_EQ(rings, 1);
}

nlohmann::json atlasData() {
  std::ifstream in(std::string(ORVANTA_SOURCE_DIR) + "/tools/maps/atlas.json");
  return nlohmann::json::parse(in);
}

// The largest distance, in pixels of the picture, between a highlight and its real place. Rows
// listed as "given" in the atlas data are fixed where no map with north up puts them all on their
// places: "babylon" and "assyria" on the Ancient East map, "troy" and "delphi" on early Greece's,
// "capua", "regium" and "tarentum" on Italy's, Hannibal's route on the Roman world's. Every other
// row lies on its place.
const std::map<std::string, double> kMapTolerancePx = {{"2_map", 113}, {"2_map2", 1}, {"3_map_1", 120},
                                                       {"3_map_2", 1}, {"4_map_1", 58}, {"4_map_2", 43}};
const double kPlacedRowTolerancePx = 1;

TEST(AtlasData, EveryHighlightOfEveryMapLiesOnItsRealPlace) {
  const nlohmann::json data = atlasData();
  std::set<std::string> drawn;
  for (const nlohmann::json& m : data.at("maps")) {
    const std::string set = m.at("set");
    SCOPED_TRACE(set);
    drawn.insert(set);
    const double w = m.at("width"), h = m.at("height");
    const game_screen::KnownPicture* known = game_screen::knownPicture("assets/images/" + set + ".png");
    ASSERT_NE(known, nullptr);
    EXPECT_NEAR(w / h, known->ratio, 0.002);
    std::map<std::string, std::vector<Xy>> highlights;
    for (const auto& [key, points] : mapHighlightPoints(set))
      for (const auto& pt : points) highlights[key].push_back({pt.x * w, pt.y * h});
    const std::map<std::string, Place> places = placesOf(m);
    for (const auto& [key, row] : highlights) EXPECT_TRUE(places.count(key)) << key << " has no real place";
    const Frame frame = frameOf(m);
    const MapFit fit = fitMap(places, highlights, &frame);
    const std::set<std::string>& given = frame.given;
    ASSERT_TRUE(kMapTolerancePx.count(set));
    for (const auto& [key, errors] : fit.errors)
      for (double e : errors) EXPECT_LE(e, given.count(key) ? kMapTolerancePx.at(set) : kPlacedRowTolerancePx) << key;
    EXPECT_LE(fit.maxError, kMapTolerancePx.at(set));
    RecordProperty(set + "_max_error_px", std::to_string(fit.maxError));
    // Every name the map writes lies on the picture.
    for (const char* list : {"labels", "towns"})
      for (const nlohmann::json& item : m.at(list)) {
        const Xy at = fit.projection({item.at("at").at(0).get<double>(), item.at("at").at(1).get<double>()});
        EXPECT_TRUE(at.x > 0.05 * w && at.x < 0.95 * w && at.y > 0.05 * h && at.y < 0.95 * h)
            << item.dump() << " lies at " << at.x << ", " << at.y;
      }
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"2_map", "2_map2", "3_map_1", "3_map_2", "4_map_1", "4_map_2"}));
}

// 2_time's cards are given where no straight axis puts both ends of every one on its dates.
const std::map<std::string, double> kTimeTolerancePx = {{"2_time", 88}, {"3_time", 1}, {"4_time", 1}};

TEST(AtlasData, EveryCardOfEveryTimeScaleSitsOnItsOwnDates) {
  const nlohmann::json data = atlasData();
  for (const nlohmann::json& t : data.at("timescales")) {
    const std::string set = t.at("set");
    SCOPED_TRACE(set);
    const double w = t.at("width");
    const auto& rects = timelineHighlightRects(set);
    const nlohmann::json& periods = t.at("periods");
    for (const auto& [key, row] : rects) EXPECT_TRUE(periods.contains(key)) << key << " has no dates";
    std::vector<Span> spans;
    for (const auto& [key, per] : periods.items()) {
      ASSERT_TRUE(rects.count(key)) << key;
      if (per.contains("same")) {
        // One card for two periods: the table lights the same rectangle for both.
        const auto& a = rects.at(key).at(0);
        const auto& b = rects.at(per.at("same").get<std::string>()).at(0);
        EXPECT_NEAR(a.x, b.x, 0.01);
        EXPECT_NEAR(a.x + a.w, b.x + b.w, 0.01);
        continue;
      }
      EXPECT_LT(per.at("from").get<double>(), per.at("to").get<double>()) << key;
      const auto& r = rects.at(key).at(0);
      spans.push_back({per.at("from"), per.at("to"), r.x * w, (r.x + r.w) * w});
    }
    const TimeAxis axis = fitTimeAxis(spans);
    EXPECT_GT(axis.k, 0);
    double worst = 0;
    for (const Span& s : spans) {
      EXPECT_LE(std::abs(axis.x(s.from) - s.left), kTimeTolerancePx.at(set)) << s.from;
      EXPECT_LE(std::abs(axis.x(s.to) - s.right), kTimeTolerancePx.at(set)) << s.to;
      worst = std::max({worst, std::abs(axis.x(s.from) - s.left), std::abs(axis.x(s.to) - s.right)});
    }
    RecordProperty(set + "_max_error_px", std::to_string(worst));
    // The whole axis fits the picture.
    EXPECT_GT(axis.x(t.at("from").get<double>()), 0.02 * w);
    EXPECT_LT(axis.x(t.at("to").get<double>()), 0.98 * w);
  }
}

}  // namespace
}  // namespace orvanta::atlas
