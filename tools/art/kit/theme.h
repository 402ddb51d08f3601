// A theme as the generator sees it: its name, the table of its actors' sheets (frame counts and
// sizes, stated here once; the catalogue is checked against it), and the description that draws
// all its pictures. Each theme file registers itself, so adding a theme adds files only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/kit/canvas.h"
#include "tools/art/kit/names.h"

namespace orvanta::art {

// One sheet of an actor: the catalogue entry `actor` names `file` under texture `key`; its frame
// count is the entry's prop `framesProp` (none: a single picture) and, when `sizeProp` is given,
// that prop holds the frame's [width, height].
struct SheetRow {
  std::string actor, key, file;
  SheetSize size;
  std::string framesProp;
  std::string sizeProp;
};

struct Theme {
  std::string name;
  std::vector<SheetRow> sheets;
  std::function<void(const Sink&)> draw;

  // The row of `actor`'s texture `key`; throws when the table has none.
  const SheetRow& sheet(const std::string& actor, const std::string& key) const;
  // Writes that row's sheet through the sink.
  void drawSheet(const Sink& sink, const std::string& actor, const std::string& key,
                 const std::function<void(cairo_t*, int)>& frame) const;
};

// Every registered theme, in name order.
std::vector<const Theme*> allThemes();
// Registers a theme at start-up: `static const ThemeRegistration reg(makeTheme());` in its file.
struct ThemeRegistration {
  explicit ThemeRegistration(const Theme& theme);
};

}  // namespace orvanta::art
