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
  const atlas::MapFit fit = atlas::fitMap(atlas::placesOf(m), highlights);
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

// A time scale: the cards where the game's table puts them, on an axis fitted to their dates.
void drawTime(Surface& s, const json& t) {
  cairo_t* cr = s.cr;
  const std::string set = t.at("set");
  const auto& rects = game_screen::timelineHighlightRects(set);
  const json& periods = t.at("periods");
  std::vector<atlas::Span> spans;
  for (const auto& [key, per] : periods.items())
    if (per.contains("from")) {
      const auto& r = rects.at(key).at(0);
      spans.push_back({per.at("from"), per.at("to"), r.x * s.w, (r.x + r.w) * s.w});
    }
  const atlas::TimeAxis axis = atlas::fitTimeAxis(spans);

  parchment(s, uint64_t(s.w) * 31 + uint64_t(s.h));
  const double unit = std::min(s.w, s.h);
  const double px = std::clamp(unit * 0.04, 14.0, 28.0);
  label(cr, t.at("title"), s.w / 2, s.h * 0.1, px * 1.3, 700, hex(0x3A2410), 0, px * 0.05);

  const double from = t.at("from"), to = t.at("to");
  const double barY = s.h * 0.865, barH = s.h * 0.03;
  // Every century a faint line over the cards, every 500 years a stronger one.
  for (double y = from; y <= to; y += 100) {
    const double x = axis.x(y);
    const bool five = std::fmod(-y, 500.0) == 0;
    cairo_move_to(cr, x, s.h * 0.19);
    cairo_line_to(cr, x, barY);
    strokeColor(cr, hex(0x4A3418, five ? 0.22 : 0.08), five ? 1.5 : 1);
  }
  roundedRect(cr, axis.x(from), barY, axis.x(to) - axis.x(from), barH, barH / 2);
  fillStroke(cr, hex(0xC9A468), kInk, 1.5);
  for (double y = from; y <= to; y += 100) {
    const double x = axis.x(y);
    const bool five = std::fmod(-y, 500.0) == 0;
    cairo_move_to(cr, x, barY);
    cairo_line_to(cr, x, barY + barH * (five ? 1.6 : 1.0));
    strokeColor(cr, kInk, five ? 2 : 1);
    if (five || y == to) label(cr, std::to_string(int(-y)), x, barY + barH * 2.3, px * 0.6, 700, kInk);
  }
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
    // Each line as large as fits the card's width (about 0.62 em a letter).
    auto fitPx = [&](const std::string& text, double most) {
      const double letters =
          double(std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
      return std::min(most, 0.92 * w / (0.62 * std::max(1.0, letters)));
    };
    const std::string name = per.at("name"), dates = per.at("dates");
    label(cr, name, x + w / 2, y + h * 0.34, fitPx(name, std::min(px, h * 0.34)), 700, kInk);
    label(cr, dates, x + w / 2, y + h * 0.72, fitPx(dates, std::min(px * 0.62, h * 0.24)), 400, kInk);
  }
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
