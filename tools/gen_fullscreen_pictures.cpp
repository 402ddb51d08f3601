// orvanta_gen_fullscreen_pictures <font folder> <built-in folder> <manifest>: draws the schematic time scales
// of chapters 3 and 4 that the heads-up display opens full screen, until the atlas (tools/maps)
// draws them. Periods sit where the game's highlight tables put them, so the gold pulses land on
// their names.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "tools/draw_kit.h"
#include "tools/maps/parchment.h"

namespace orvanta::content_gen {
namespace {

using game_screen::KnownPicture;

const Rgba kInk = hex(0x4A3418);

// Names shown on the periods' cards.
const std::map<std::string, std::string>& names() {
  static const std::map<std::string, std::string> kNames = {
      {"colonization", "Колонии"}, {"persianWars", "Греко-персидские войны"}, {"minoan", "Минойский Крит"},
      {"mycenaean", "Микенская Греция"}, {"darkAges", "Тёмные века"}, {"archaicPolis", "Архаика, полисы"},
      {"olympicGames", "Олимпийские игры"}, {"athenianDemocracy", "Афинская демократия"},
      {"classicalCulture", "Классическая культура"}, {"peloponnesian", "Пелопоннесская война"},
      {"macedonRise", "Возвышение Македонии"}, {"alexander", "Александр"}, {"hellenism", "Эллинизм"},
      {"etruscans", "Этруски"}, {"kings", "Царский Рим"}, {"earlyRepublic", "Ранняя республика"},
      {"italyConquest", "Завоевание Италии"}, {"punicWars", "Пунические войны"},
      {"mediterraneanConquest", "Покорение Средиземноморья"}, {"civilWars", "Гражданские войны"},
      {"slaveryAndSpartacus", "Рабство, Спартак"}, {"caesarDictatorship", "Диктатура Цезаря"},
      {"octavianPrincipate", "Принципат Октавиана"}, {"romanEmpire", "Римская империя"},
      {"christianity", "Христианство"}, {"scienceCultureLife", "Наука, культура, быт"},
      {"lateEmpire", "Поздняя империя"}, {"greatMigration", "Великое переселение"}};
  return kNames;
}

std::string nameOf(const std::string& key) {
  const auto it = names().find(key);
  return it == names().end() ? key : it->second;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double px, Rgba color, int weight = 700) {
  TextStyle st;
  st.px = px;
  st.weight = weight;
  fillText(cr, s, st, cx, cy, color);
}

// A time scale: a bar with its stretches and the periods' cards (or one labelled band each).
void drawTime(Surface& s, const KnownPicture& pic, const std::string& title, const std::string& from,
              const std::string& to, uint64_t seed) {
  cairo_t* cr = s.cr;
  parchment(s, seed);
  const double unit = std::min(s.w, s.h);
  const double px = std::clamp(unit * 0.03, 13.0, 26.0);
  text(cr, title, s.w / 2, s.h * 0.1, px * 1.5, hex(0x3A2410));
  Rng rng(seed + 7);
  bool barDrawn = false;
  for (const auto& [key, rects] : *pic.rects) {
    const Rgba tint = mix(hex(0xC89A50), hex(0x7A9A70), rng.uniform());
    for (size_t i = 0; i < rects.size(); ++i) {
      const auto& r = rects[i];
      const double x = r.x * s.w, y = r.y * s.h, w = r.w * s.w, h = r.h * s.h;
      const bool stretch = rects.size() == 2 && i == 0;
      if (stretch && !barDrawn) {
        // The whole bar under the stretches, with its two ends named.
        cairo_rectangle(cr, s.w * 0.03, y, s.w * 0.94, h);
        setColor(cr, hex(0xD8C08A));
        cairo_fill(cr);
        text(cr, from, s.w * 0.1, y - px, px * 0.8, kInk, 400);
        text(cr, to, s.w * 0.9, y - px, px * 0.8, kInk, 400);
        barDrawn = true;
      }
      roundedRect(cr, x, y, w, h, std::min(8.0, h / 3));
      fillStroke(cr, stretch ? hex(0xA4783C, 0.35) : tint, hex(0x4A3418, 0.8), stretch ? 1 : 2);
      if (!stretch) {
        // Small enough for the name to fit the card's width (about 0.6 em a letter).
        const std::string name = nameOf(key);
        const double letters = double(std::count_if(name.begin(), name.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
        TextStyle st;
        st.px = std::min({px, h * 0.3, 0.9 * w / (0.6 * std::max(1.0, letters))});
        st.weight = 700;
        fillText(cr, name, st, x + w / 2, y + h / 2, kInk);
      }
    }
  }
}

void drawAll(const std::string& out) {
  const std::string dir = out + "/assets/images/";
  struct Time {
    const char* name;
    int w, h;
    const char* title;
    const char* from;
    const char* to;
  };
  for (const Time& t : {Time{"3_time", 1586, 992, "Лента времени Древней Греции", "III тыс. до н. э.", "I в. до н. э."},
                        Time{"4_time", 1586, 992, "Лента времени Древнего Рима", "VIII в. до н. э.", "V в. н. э."}}) {
    const KnownPicture* pic = game_screen::knownPicture(std::string("assets/images/") + t.name + ".png");
    Surface s(t.w, t.h);
    drawTime(s, *pic, t.title, t.from, t.to, uint64_t(t.w) * 31 + uint64_t(t.h));
    s.save(dir + t.name + ".png");
  }
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_fullscreen_pictures",
                                             orvanta::content_gen::drawAll);
}
