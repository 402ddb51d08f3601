#include "engine/text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace orvanta::engine {

namespace {

// One font map and one context for every layout; used from the UI thread only.
struct Fonts {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  std::map<std::string, std::string, std::less<>> aliases{{"Underdog", "Comfortaa"}};
  struct Desc {
    std::string family;
    int weight;
    bool italic;
    int size;  // Pango units
    PangoFontDescription* desc;
  };
  std::vector<Desc> descs;

  PangoContext* ctx() {
    if (!context) {
#ifdef _WIN32
      // Fontconfig finds the fonts on Windows too (the theme fonts are registered with it).
      if (!map) map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
#endif
      if (!map) map = pango_cairo_font_map_new();
      context = pango_font_map_create_context(map);
      // Unhinted outlines and metrics: text keeps its shape and width at every canvas scale.
      cairo_font_options_t* o = cairo_font_options_create();
      cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
      cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
      pango_cairo_context_set_font_options(context, o);
      cairo_font_options_destroy(o);
      pango_context_set_round_glyph_positions(context, FALSE);
    }
    return context;
  }

  // A fresh font map sees the fonts added to fontconfig since the old one was made.
  void reload() {
    if (context) g_object_unref(context);
    if (map) g_object_unref(map);
    context = nullptr;
    map = nullptr;
  }

  const std::string& resolve(const std::string& requested) const {
    auto it = aliases.find(requested);
    return it == aliases.end() ? requested : it->second;
  }

  const PangoFontDescription* describe(const TextStyle& s) {
    const std::string& family = resolve(s.family);
    int weight = std::clamp(s.weight, 100, 1000);
    int size = std::max(1, int(std::lround(s.size * PANGO_SCALE)));
    for (const Desc& d : descs)
      if (d.weight == weight && d.italic == s.italic && d.size == size && d.family == family) return d.desc;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_weight(d, PangoWeight(weight));
    pango_font_description_set_style(d, s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, size);
    descs.push_back({family, weight, s.italic, size, d});
    return d;
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Laid-out texts by everything that shapes them (not their colour or shadows): screens lay out the
// same labels and paragraphs every frame, and Pango's shaping is the costly part. The layouts are
// never changed after they are made, so one serves every TextLayout of the same text.
class LayoutCache {
 public:
  struct Entry {
    PangoLayout* layout = nullptr;
    Size size;
    Point offset;
    int lines = 0;
    bool exceeded = false;
  };
  static constexpr size_t kCapacity = 512;

  static std::string keyOf(const std::string& text, const TextStyle& s, const TextOptions& o) {
    std::string key = text;
    key.push_back('\0');
    key += s.family;
    key.push_back('\0');
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(s.size), put(s.weight), put(s.italic), put(s.letterSpacing), put(s.height);
    put(o.maxWidth), put(o.align), put(o.maxLines), put(o.ellipsis);
    return key;
  }
  // The entry with a reference for the caller, if present.
  std::optional<Entry> find(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    g_object_ref(it->second->second.layout);
    return it->second->second;
  }
  // Keeps its own reference to entry.layout.
  void add(const std::string& key, const Entry& entry) {
    std::lock_guard lock(mutex_);
    if (index_.count(key)) return;
    g_object_ref(entry.layout);
    order_.emplace_front(key, entry);
    index_[key] = order_.begin();
    while (order_.size() > kCapacity) {
      g_object_unref(order_.back().second.layout);
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }
  // After the fonts or the family names change.
  void clear() {
    std::lock_guard lock(mutex_);
    for (auto& [key, entry] : order_) g_object_unref(entry.layout);
    order_.clear();
    index_.clear();
  }

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, Entry>> order_;  // most recently used first
  std::unordered_map<std::string, std::list<std::pair<std::string, Entry>>::iterator> index_;
};

LayoutCache& layoutCache() {
  static LayoutCache* cache = new LayoutCache();  // never destroyed: layouts may outlive statics
  return *cache;
}

void setText(PangoLayout* l, const std::string& text) { pango_layout_set_text(l, text.data(), int(text.size())); }

// Spaces before an ellipsis look like a gap; newlines stay, each one is a line.
std::string trimSpaces(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

// Text cut at the start of a line ends with the separator of the line before, which would add an
// empty line of its own.
std::string dropLastBreak(std::string s) {
  if (!s.empty() && s.back() == '\n') s.pop_back();
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

}  // namespace

TextLayout::TextLayout(std::string text, TextStyle style, TextOptions options)
    : text_(std::move(text)), style_(std::move(style)), options_(options) {
  const std::string key = LayoutCache::keyOf(text_, style_, options_);
  if (auto hit = layoutCache().find(key)) {
    layout_ = hit->layout;
    size_ = hit->size;
    offset_ = hit->offset;
    lines_ = hit->lines;
    exceeded_ = hit->exceeded;
    return;
  }
  PangoLayout* l = pango_layout_new(fonts().ctx());
  layout_ = l;
  pango_layout_set_font_description(l, fonts().describe(style_));

  if (style_.letterSpacing != 0 || style_.height > 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (style_.letterSpacing != 0)
      pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(std::lround(style_.letterSpacing * PANGO_SCALE))));
    if (style_.height > 0)
      pango_attr_list_insert(
          attrs, pango_attr_line_height_new_absolute(int(std::lround(style_.height * style_.size * PANGO_SCALE))));
    pango_layout_set_attributes(l, attrs);
    pango_attr_list_unref(attrs);
  }

  bool wraps = options_.maxWidth >= 0;
  if (wraps) {
    pango_layout_set_width(l, int(std::lround(options_.maxWidth * PANGO_SCALE)));
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  }
  switch (options_.align) {
    case TextAlign::left: pango_layout_set_alignment(l, PANGO_ALIGN_LEFT); break;
    case TextAlign::center: pango_layout_set_alignment(l, PANGO_ALIGN_CENTER); break;
    case TextAlign::right: pango_layout_set_alignment(l, PANGO_ALIGN_RIGHT); break;
    case TextAlign::justify: pango_layout_set_justify(l, TRUE); break;
  }

  const std::string* shown = &text_;
  std::string valid;
  if (!g_utf8_validate(text_.data(), gssize(text_.size()), nullptr)) {
    gchar* v = g_utf8_make_valid(text_.data(), gssize(text_.size()));
    valid = v;
    g_free(v);
    shown = &valid;
  }
  setText(l, *shown);

  int count = pango_layout_get_line_count(l);
  if (options_.maxLines > 0 && count > options_.maxLines) {
    exceeded_ = true;
    int last = options_.maxLines - 1;
    PangoLayoutLine* lastLine = pango_layout_get_line_readonly(l, last);
    size_t lastStart = size_t(lastLine->start_index);
    size_t lastEnd = lastStart + size_t(lastLine->length);
    if (!options_.ellipsis) {
      size_t cut = size_t(pango_layout_get_line_readonly(l, options_.maxLines)->start_index);
      setText(l, dropLastBreak(shown->substr(0, cut)));
    } else {
      // Keep the last line's whole paragraph and let the ellipsis end it on that line.
      size_t paraEnd = shown->find('\n', lastStart);
      if (paraEnd == std::string::npos) paraEnd = shown->size();
      std::string cut = trimSpaces(shown->substr(0, paraEnd));
      if (!wraps || paraEnd <= lastEnd) cut += "\u2026";
      if (wraps) {
        // The height that holds exactly maxLines lines, as Pango counts it.
        PangoLayoutIter* it = pango_layout_get_iter(l);
        for (int i = 0; i < last; ++i) pango_layout_iter_next_line(it);
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        pango_layout_iter_free(it);
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        pango_layout_set_height(l, line.y + line.height + line.height / 2);
      }
      setText(l, cut);
    }
  }

  lines_ = pango_layout_get_line_count(l);
  PangoRectangle logical;
  pango_layout_get_extents(l, nullptr, &logical);
  size_ = {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
  offset_ = {-double(logical.x) / PANGO_SCALE, -double(logical.y) / PANGO_SCALE};
  layoutCache().add(key, LayoutCache::Entry{l, size_, offset_, lines_, exceeded_});
}

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(static_cast<PangoLayout*>(layout_));
}

bool registerFontFile(const std::string& path) {
  FcConfig* config = FcConfigGetCurrent();
  auto appFonts = [config] {
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set ? set->nfont : 0;
  };
  int before = appFonts();
  // A file that is missing or not a font adds nothing, which fontconfig does not always report.
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str())) || appFonts() == before)
    return false;
  fonts().reload();
  layoutCache().clear();
  return true;
}

void reloadSystemFonts() {
  FcInitBringUptoDate();
  fonts().reload();
  layoutCache().clear();
}

void addFamilyAlias(const std::string& requested, const std::string& actual) {
  fonts().aliases[requested] = actual;
  layoutCache().clear();
}

std::string resolveFamily(const std::string& requested) { return fonts().resolve(requested); }

void warmUpText(const std::vector<std::string>& families) {
  for (const std::string& family : families) {
    TextStyle style;
    style.family = family;
    TextLayout layout("Орванта 0123456789 \uE87D", style);
  }
}

}  // namespace orvanta::engine

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps patterns reachable only through its memory-mapped caches, which the leak
// checker cannot see; the rest of the program stays checked. Weak, so a program may supply its own.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
