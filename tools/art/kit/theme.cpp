#include "tools/art/kit/theme.h"

#include <algorithm>
#include <stdexcept>

namespace orvanta::art {

namespace {
std::vector<const Theme*>& registry() {
  static std::vector<const Theme*> themes;
  return themes;
}
}  // namespace

const SheetRow& Theme::sheet(const std::string& actor, const std::string& key) const {
  for (const SheetRow& r : sheets)
    if (r.actor == actor && r.key == key) return r;
  throw std::runtime_error(name + ": no sheet " + actor + "." + key);
}

void Theme::drawSheet(const Sink& sink, const std::string& actor, const std::string& key,
                      const std::function<void(cairo_t*, int)>& frame) const {
  const SheetRow& r = sheet(actor, key);
  sink.sheet(r.file, r.size, frame);
}

std::vector<const Theme*> allThemes() {
  auto themes = registry();
  std::sort(themes.begin(), themes.end(), [](const Theme* a, const Theme* b) { return a->name < b->name; });
  return themes;
}

ThemeRegistration::ThemeRegistration(const Theme& theme) { registry().push_back(&theme); }

}  // namespace orvanta::art
