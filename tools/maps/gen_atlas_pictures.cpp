// orvanta_gen_atlas_pictures <font folder> <built-in folder> <manifest> <atlas.json> <coast> <rivers>:
// draws the chapter maps from real coastlines and rivers (GMT text dumps of the GSHHG data) and the
// chapter time scales from real dates. Each map's projection is fitted to the game's highlight table
// and each time axis to its cards, so the gold pulses land on the places and dates they name.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "tools/draw_kit.h"
#include "tools/maps/atlas.h"
#include "tools/maps/parchment.h"

namespace orvanta::content_gen {
namespace {

using atlas::LonLat;
using atlas::Polyline;
using atlas::Projection;
using atlas::Xy;
using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
const Rgba kInk = hex(0x4A3418);
const Rgba kSea = hex(0x9DBDB6);
const Rgba kSeaInk = hex(0x2E5A66);
const Rgba kRiver = hex(0x3B6E8C);
const Rgba kLand = hex(0xEBD7A6);

struct Geography {
  std::vector<Polyline> coast, rivers;
};

std::vector<Polyline> readDump(const std::string& path, bool join) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Polyline> pieces = atlas::readSegments(in);
  if (pieces.empty()) throw std::runtime_error(path + " holds no lines");
  return join ? atlas::joinSegments(std::move(pieces)) : pieces;
}

// Text with a soft paper-coloured rim, so it reads over coasts and rivers.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double px, int weight, Rgba color,
           double angleDeg = 0, double spacing = 0) {
  TextStyle st;
  st.px = px;
  st.weight = weight;
  st.letterSpacing = spacing;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * kPi / 180.0);
  PangoLayout* layout = makeLayout(cr, text, st);
  layoutPathCentred(cr, layout, 0, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, hex(0xF2E2B8, 0.75));
  cairo_set_line_width(cr, std::max(3.0, px * 0.22));
  cairo_stroke_preserve(cr);
  setColor(cr, color);
  cairo_fill(cr);
  g_object_unref(layout);
  cairo_restore(cr);
}

// Adds the visible lines to the path; false when none lies near the picture.
bool pathOf(cairo_t* cr, const std::vector<Polyline>& lines, const Projection& p, double w, double h, bool close) {
  bool any = false;
  for (const Polyline& line : lines) {
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    std::vector<Xy> pts;
    for (const LonLat& g : line.points) {
      const Xy q = p(g);
      l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
      pts.push_back(q);
    }
    if (r < -50 || l > w + 50 || b < -50 || t > h + 50) continue;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    if (close) cairo_close_path(cr);
    any = true;
  }
  return any;
}

void drawMap(Surface& s, const json& m, const Geography& geo) {
  cairo_t* cr = s.cr;
  const std::string set = m.at("set");
  std::map<std::string, std::vector<Xy>> highlights;
  for (const auto& [key, points] : game_screen::mapHighlightPoints(set))
    for (const auto& pt : points) highlights[key].push_back({pt.x * s.w, pt.y * s.h});
  const atlas::Frame frame = atlas::frameOf(m);
  const atlas::MapFit fit = atlas::fitMap(atlas::placesOf(m), highlights, &frame);
  const Projection& p = fit.projection;

  parchment(s, uint64_t(s.w) * 31 + uint64_t(s.h));
  const double unit = std::min(s.w, s.h);
  const double mgn = unit * 0.035;
  cairo_save(cr);
  cairo_rectangle(cr, mgn, mgn, s.w - 2 * mgn, s.h - 2 * mgn);
  cairo_clip(cr);
  cairo_rectangle(cr, mgn, mgn, s.w - 2 * mgn, s.h - 2 * mgn);
  setColor(cr, Rgba{kSea.r, kSea.g, kSea.b, 0.6});
  cairo_fill(cr);

  // Meridians and parallels every 5 degrees, faint.
  const LonLat nw = p.inverse({0, 0}), se = p.inverse({double(s.w), double(s.h)});
  for (double lon = std::ceil(nw.lon / 5) * 5; lon <= se.lon; lon += 5) {
    cairo_move_to(cr, p({lon, 0}).x, 0);
    cairo_line_to(cr, p({lon, 0}).x, s.h);
  }
  for (double lat = std::ceil(se.lat / 5) * 5; lat <= nw.lat; lat += 5) {
    cairo_move_to(cr, 0, p({0, lat}).y);
    cairo_line_to(cr, s.w, p({0, lat}).y);
  }
  strokeColor(cr, hex(0x4A3418, 0.12), 1);

  // Water lines along the shores, then the land, then its coastline.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (pathOf(cr, geo.coast, p, s.w, s.h, true)) {
    cairo_path_t* land = cairo_copy_path(cr);
    for (int i = 3; i >= 1; --i) {
      cairo_new_path(cr);
      cairo_append_path(cr, land);
      strokeColor(cr, hex(0x2E5A66, 0.10), unit * 0.012 * i);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, land);
    fillGradient(cr, radialGradient(s.w * 0.5, s.h * 0.5, 0, s.w * 0.5, s.h * 0.5, std::hypot(s.w, s.h) * 0.6,
                                    {{0, kLand}, {1, hex(0xD9BC82)}}));
    cairo_new_path(cr);
    cairo_append_path(cr, land);
    strokeColor(cr, hex(0x4A3418, 0.85), 1.4);
    cairo_path_destroy(land);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (pathOf(cr, geo.rivers, p, s.w, s.h, false)) strokeColor(cr, kRiver, std::max(1.4, unit * 0.0022));
  cairo_new_path(cr);

  // Routes (dashed, with an arrow at their end) and borders (dotted) along their real lines.
  for (const auto& [key, j] : m.at("places").items()) {
    const std::string style = j.value("style", "");
    if (style.empty()) continue;
    const json& line = j.at("line");
    std::vector<Xy> pts;
    for (const json& g : line) pts.push_back(p({g.at(0).get<double>(), g.at(1).get<double>()}));
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (const Xy& q : pts) cairo_line_to(cr, q.x, q.y);
    const bool route = style == "route";
    const Rgba ink = hex(uint32_t(std::stoul(j.value("colour", route ? "9A2A1A" : "7A1E52"), nullptr, 16)), 0.9);
    const double width = unit * (route ? 0.005 : 0.004);
    const double dash[] = {route ? width * 3 : width * 0.1, width * 2};
    cairo_set_dash(cr, dash, 2, 0);
    strokeColor(cr, ink, width);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (route && pts.size() >= 2) {
      const Xy a = pts[pts.size() - 2], b = pts.back();
      const double ang = std::atan2(b.y - a.y, b.x - a.x), len = width * 4;
      cairo_move_to(cr, b.x, b.y);
      cairo_line_to(cr, b.x - len * std::cos(ang - 0.45), b.y - len * std::sin(ang - 0.45));
      cairo_line_to(cr, b.x - len * std::cos(ang + 0.45), b.y - len * std::sin(ang + 0.45));
      cairo_close_path(cr);
      setColor(cr, ink);
      cairo_fill(cr);
    }
  }

  // Lands, seas and rivers named where the data puts them.
  const double px = std::clamp(unit * 0.03, 16.0, 32.0);
  for (const json& l : m.at("labels")) {
    const Xy at = p({l.at("at").at(0).get<double>(), l.at("at").at(1).get<double>()});
    const std::string kind = l.at("kind");
    const double angle = l.value("angle", 0.0);
    if (kind == "land")
      label(cr, l.at("text"), at.x, at.y, l.value("small", false) ? px * 0.7 : px, 700, kInk, angle, px * 0.12);
    else if (kind == "sea")
      label(cr, l.at("text"), at.x, at.y, px * (l.value("small", false) ? 0.58 : 0.72), 400, kSeaInk, angle, px * 0.08);
    else if (kind == "route" || kind == "border")
      label(cr, l.at("text"), at.x, at.y, px * 0.6, 700,
            hex(uint32_t(std::stoul(l.value("colour", kind == "route" ? "9A2A1A" : "7A1E52"), nullptr, 16))), angle);
    else
      label(cr, l.at("text"), at.x, at.y, px * 0.6, 700, kRiver, angle);
  }
  for (const json& t : m.at("towns")) {
    const Xy at = p({t.at("at").at(0).get<double>(), t.at("at").at(1).get<double>()});
    cairo_arc(cr, at.x, at.y, unit * 0.006, 0, 2 * kPi);
    fillStroke(cr, hex(0x9A2A1A), hex(0xF2E2B8), 1.5);
    const std::string name = t.at("name");
    const double tpx = px * 0.62;
    TextStyle st;
    st.px = tpx;
    PangoLayout* layout = makeLayout(cr, name, st);
    const double half = layoutInkWidth(layout) / 2;
    g_object_unref(layout);
    const double dx = (t.value("side", "right") == "left" ? -1 : 1) * (half + unit * 0.014);
    label(cr, name, at.x + dx, at.y, tpx, 700, hex(0x3A2410));
  }
  cairo_restore(cr);

  // The title on a paper band at the top.
  const std::string title = m.at("title");
  TextStyle ts;
  ts.px = px * 1.2;
  ts.letterSpacing = px * 0.06;
  PangoLayout* measure = makeLayout(cr, title, ts);
  const double tw = layoutInkWidth(measure) + px * 2;
  g_object_unref(measure);
  roundedRect(cr, s.w / 2 - tw / 2, mgn + px * 0.3, tw, px * 2.0, px * 0.5);
  fillStroke(cr, hex(0xF2E2B8, 0.92), kInk, 2);
  label(cr, title, s.w / 2, mgn + px * 1.3, px * 1.2, 700, hex(0x3A2410), 0, px * 0.06);
}

// A year as the scale writes it: bare, the eras being named over their stretches of the axis.
std::string yearText(double year) { return std::to_string(int(std::abs(year))); }

// Each line as large as fits the card's width (about 0.68 em a letter).
double fitPx(const std::string& text, double width, double most) {
  const double letters = double(std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
  return std::min(most, 0.9 * width / (0.68 * std::max(1.0, letters)));
}

// The ticks along an axis: a faint line every `tick` years over the cards, a labelled one every
// `every` years and at both ends.
void ticks(cairo_t* cr, const atlas::TimeAxis& axis, double from, double to, double tick, double every, double lineTop,
           double lineBottom, double tickY, double tickLen, bool labelsBelow, double px) {
  auto labelled = [&](double y) { return std::fmod(std::abs(y), every) == 0 || y == from || y == to; };
  for (double y = std::ceil(from / tick) * tick; y <= to; y += tick) {
    cairo_move_to(cr, axis.x(y), lineTop);
    cairo_line_to(cr, axis.x(y), lineBottom);
    strokeColor(cr, hex(0x4A3418, labelled(y) ? 0.22 : 0.08), labelled(y) ? 1.5 : 1);
  }
  for (double y = std::ceil(from / tick) * tick; y <= to + tick; y += tick) {
    const double year = std::min(y, to);
    const bool strong = labelled(year);
    const double x = axis.x(year);
    cairo_move_to(cr, x, tickY);
    cairo_line_to(cr, x, tickY + (labelsBelow ? 1 : -1) * tickLen * (strong ? 1.6 : 1.0));
    strokeColor(cr, kInk, strong ? 2 : 1);
    if (strong && year != 0)
      label(cr, yearText(year), x, tickY + (labelsBelow ? 1 : -1) * tickLen * 2.9, px * 0.6, 700, kInk);
    if (year == to) break;
  }
}

// A time scale whose rows are one card each: the cards where the game's table puts them, the bar
// at the bottom.
void drawCardsOverBar(Surface& s, const json& t, const atlas::TimeAxis& axis) {
  cairo_t* cr = s.cr;
  const std::string set = t.at("set");
  const auto& rects = game_screen::timelineHighlightRects(set);
  const json& periods = t.at("periods");
  const double unit = std::min(s.w, s.h);
  const double px = std::clamp(unit * 0.04, 14.0, 28.0);
  const double from = t.at("from"), to = t.at("to");
  const double barY = s.h * 0.865, barH = s.h * 0.03;
  roundedRect(cr, axis.x(from), barY, axis.x(to) - axis.x(from), barH, barH / 2);
  fillStroke(cr, hex(0xC9A468), kInk, 1.5);
  ticks(cr, axis, from, to, t.value("tick", 100.0), t.value("label", 500.0), s.h * 0.19, barY, barY, barH, true, px);
  const char* millennia[] = {"III тысячелетие до н. э.", "II тысячелетие до н. э.", "I тысячелетие до н. э."};
  for (int i = 0; i < 3; ++i) {
    const double a = std::max(from, -3000.0 + 1000 * i), b = std::min(to, -2000.0 + 1000 * i);
    if (a < b) label(cr, millennia[i], axis.x((a + b) / 2), barY - barH * 0.9, px * 0.62, 400, kInk);
  }
  Rng rng(uint64_t(s.w) * 7 + 3);
  for (const auto& [key, per] : periods.items()) {
    if (per.contains("same")) continue;
    const auto& r = rects.at(key).at(0);
    const double x = r.x * s.w, y = r.y * s.h, w = r.w * s.w, h = r.h * s.h;
    roundedRect(cr, x, y, w, h, std::min(8.0, h / 3));
    fillStroke(cr, mix(hex(0xE2C98E), hex(0xB7C7A0), rng.uniform()), hex(0x4A3418, 0.85), 2);
    const std::string name = per.at("name"), dates = per.at("dates");
    label(cr, name, x + w / 2, y + h * 0.34, fitPx(name, w, std::min(px, h * 0.34)), 700, kInk);
    label(cr, dates, x + w / 2, y + h * 0.72, fitPx(dates, w, std::min(px * 0.62, h * 0.24)), 400, kInk);
  }
}

// A time scale whose rows are a stretch of the bar and a card each: the bar on top with its years,
// under it every period as a band in its own colour on the true axis, the cards in that colour below.
void drawBarOverCards(Surface& s, const json& t, const atlas::TimeAxis& axis) {
  cairo_t* cr = s.cr;
  const std::string set = t.at("set");
  const auto& rects = game_screen::timelineHighlightRects(set);
  const json& periods = t.at("periods");
  const double unit = std::min(s.w, s.h);
  const double px = std::clamp(unit * 0.03, 14.0, 28.0);
  const double from = t.at("from"), to = t.at("to");
  const auto& first = rects.begin()->second;
  const double barTop = first.at(0).y * s.h, barH = first.at(0).h * s.h;
  double cardsTop = s.h;
  for (const auto& [key, row] : rects) cardsTop = std::min(cardsTop, row.at(1).y * s.h);

  // Before and after our era named over their stretches of the axis.
  const double eraY = barTop - px * 3.7;
  if (from < 0) label(cr, "до н. э.", axis.x((from + std::min(to, 0.0)) / 2), eraY, px * 0.8, 400, kInk, 0, px * 0.1);
  if (to > 0) label(cr, "н. э.", axis.x((std::max(from, 0.0) + to) / 2), eraY, px * 0.8, 400, kInk, 0, px * 0.1);
  roundedRect(cr, axis.x(from), barTop, axis.x(to) - axis.x(from), barH, barH / 2);
  fillStroke(cr, hex(0xC9A468), kInk, 1.5);
  ticks(cr, axis, from, to, t.value("tick", 100.0), t.value("label", 500.0), barTop + barH, cardsTop - px * 0.5,
        barTop, barH * 0.5, false, px);
  if (from < 0 && to > 0) {
    cairo_move_to(cr, axis.x(0), barTop - px * 0.3);
    cairo_line_to(cr, axis.x(0), cardsTop - px * 0.5);
    strokeColor(cr, hex(0x9A2A1A, 0.7), 2.5);
  }

  // One colour a period, in the cards' order (the table's rows in time order).
  const Rgba palette[] = {hex(0xB5533C), hex(0x3F7A8C), hex(0x8A6D2F), hex(0x5E8C4A), hex(0x7A4E8C),
                          hex(0xC08A2E), hex(0x2F5F8A), hex(0x9A4A6A), hex(0x4F7F6F), hex(0xA0663A)};
  std::vector<std::pair<const engine::Rect*, std::string>> order;
  for (const auto& [key, row] : rects) order.push_back({&row.at(1), key});
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first->y != b.first->y ? a.first->y < b.first->y : a.first->x < b.first->x;
  });
  // Bands in lanes under the bar, each lane holding periods that do not overlap.
  const double laneTop = barTop + barH * 2.2, laneH = std::min(barH * 0.9, (cardsTop - laneTop) / 7);
  std::vector<double> laneEnds;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string& key = order[i].second;
    const json& per = periods.at(key);
    const Rgba colour = palette[i % std::size(palette)];
    const double a = per.at("from"), b = per.at("to");
    size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] > axis.x(a) - 4) ++lane;
    if (lane == laneEnds.size()) laneEnds.push_back(0);
    laneEnds[lane] = axis.x(b);
    const double y = laneTop + double(lane) * laneH * 1.35;
    roundedRect(cr, axis.x(a), y, std::max(4.0, axis.x(b) - axis.x(a)), laneH, std::min(laneH / 2, 6.0));
    fillStroke(cr, Rgba{colour.r, colour.g, colour.b, 0.85}, hex(0x3A2410, 0.7), 1);

    const engine::Rect& r = *order[i].first;
    // Drawn a little inside its rectangle, so neighbouring cards keep a gap.
    const double x = r.x * s.w + 3, cy = r.y * s.h + 3, w = r.w * s.w - 6, h = r.h * s.h - 6;
    roundedRect(cr, x, cy, w, h, std::min(8.0, h / 3));
    fillStroke(cr, hex(0xEFDDB0), hex(0x4A3418, 0.85), 2);
    cairo_save(cr);
    roundedRect(cr, x, cy, w, h, std::min(8.0, h / 3));
    cairo_clip(cr);
    cairo_rectangle(cr, x, cy, w, h * 0.14);
    setColor(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
    const std::string name = per.at("name"), dates = per.at("dates");
    label(cr, name, x + w / 2, cy + h * 0.44, fitPx(name, w, std::min(px, h * 0.26)), 700, kInk);
    label(cr, dates, x + w / 2, cy + h * 0.76, fitPx(dates, w, std::min(px * 0.7, h * 0.2)), 400, kInk);
  }
  // Dates the chapter turns on, written over the bar.
  for (const json& m : t.value("marks", json::array())) {
    const double x = axis.x(m.at("year").get<double>());
    const double y = barTop - px * 2.6;
    cairo_arc(cr, x, barTop + barH / 2, barH * 0.45, 0, 2 * kPi);
    fillStroke(cr, hex(0x9A2A1A), hex(0xF2E2B8), 1.5);
    TextStyle st;
    st.px = px * 0.62;
    st.weight = 700;
    PangoLayout* layout = makeLayout(cr, m.at("text").get<std::string>(), st);
    const double half = layoutInkWidth(layout) / 2;
    g_object_unref(layout);
    const double cx = std::clamp(x, half + s.w * 0.02, s.w * 0.98 - half);
    label(cr, m.at("text"), cx, y, px * 0.62, 700, hex(0x9A2A1A));
  }
}

// A time scale: the axis fitted to where the game's table puts each period's first rectangle.
void drawTime(Surface& s, const json& t) {
  const std::string set = t.at("set");
  const auto& rects = game_screen::timelineHighlightRects(set);
  std::vector<atlas::Span> spans;
  for (const auto& [key, per] : t.at("periods").items())
    if (per.contains("from")) {
      const auto& r = rects.at(key).at(0);
      spans.push_back({per.at("from"), per.at("to"), r.x * s.w, (r.x + r.w) * s.w});
    }
  const atlas::TimeAxis axis = atlas::fitTimeAxis(spans);
  // The cards of the later scales reach close to the edges: a narrower frame there.
  parchment(s, uint64_t(s.w) * 31 + uint64_t(s.h), rects.begin()->second.size() == 2 ? 0.01 : 0.02);
  const double px = std::clamp(std::min(s.w, s.h) * 0.04, 14.0, 28.0);
  label(s.cr, t.at("title"), s.w / 2, s.h * 0.1, px * 1.3, 700, hex(0x3A2410), 0, px * 0.05);
  if (rects.begin()->second.size() == 2)
    drawBarOverCards(s, t, axis);
  else
    drawCardsOverBar(s, t, axis);
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  using namespace orvanta::content_gen;
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <font folder> <built-in folder> <manifest> <atlas.json> <coast> <rivers>\n",
                 argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[4]);
    const json data = json::parse(in);
    const Geography geo{readDump(argv[5], true), readDump(argv[6], false)};
    useFontsFrom(argv[1]);
    drawRecorded(argv[2], argv[3], [&](const std::string& out) {
      for (const json& m : data.at("maps")) {
        Surface s(m.at("width"), m.at("height"));
        drawMap(s, m, geo);
        s.save(out + "/assets/images/" + m.at("set").get<std::string>() + ".png");
      }
      for (const json& t : data.at("timescales")) {
        Surface s(t.at("width"), t.at("height"));
        drawTime(s, t);
        s.save(out + "/assets/images/" + t.at("set").get<std::string>() + ".png");
      }
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_gen_atlas_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
