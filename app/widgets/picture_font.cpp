/*
 * Turns text into rectangles of an atlas picture and draws them. tryLoad reads the picture before
 * the font file is parsed, because parseChars needs its pixel size to drop rectangles that reach
 * outside it. For drawing, the text loses its combining marks, becomes UTF-16 units, and glyph()
 * gives each unit a width; layout() places those boxes in lines and paint() draws them. A
 * character without a rectangle still takes up space, so even a null font yields outlined boxes.
 */
#include "app/widgets/picture_font.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/loop.h"
#include "engine/picture_load.h"

namespace orvanta {

using engine::Rect;

namespace picture_font {

namespace {

// Decodes one code point at s[i] and advances i; malformed bytes give U+FFFD and advance by one.
char32_t nextCodePoint(const std::string& s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    unsigned char cc = b(i + k);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 x 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static const char32_t minOf[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    // Only the lead byte is skipped, so decoding resumes at the very next byte. E0 81 81 would
    // give 0x41, below the three-byte minimum 0x800, and ends up as three U+FFFD.
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

}  // namespace

std::string stripAccents(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char32_t cp = nextCodePoint(text, i);
    if (cp >= 0x300 && cp <= 0x36F) continue;
    // Copies the source bytes instead of re-encoding the code point, so malformed input stays as
    // it was until toUtf16 replaces it. A precomposed U+00E9 is kept too; only separate marks are
    // dropped.
    out.append(text, start, i - start);
  }
  return out;
}

std::u16string toUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = nextCodePoint(text, i);
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give
      // D83D and lower bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

}  // namespace picture_font

// ---- loading ----

std::optional<std::map<char16_t, Rect>> PictureFont::parseChars(const std::string& json, int atlasWidth,
                                                                int atlasHeight) {
  auto doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value, which is not an object either.
  if (!doc.is_object()) return std::nullopt;
  std::map<char16_t, Rect> chars;
  auto it = doc.find("chars");
  if (it == doc.end()) return chars;  // a font without characters: every glyph is drawn as missing
  if (!it->is_object()) return std::nullopt;
  for (const auto& [key, value] : it->items()) {
    if (!value.is_object()) return std::nullopt;
    double n[4];
    const char* names[4] = {"x", "y", "w", "h"};
    for (int k = 0; k < 4; ++k) {
      auto f = value.find(names[k]);
      // One entry with a missing or non-numeric field rejects the whole font, whereas a rectangle
      // outside the atlas costs only its own character.
      if (f == value.end() || !f->is_number()) return std::nullopt;
      n[k] = f->get<double>();
    }
    Rect r = Rect::ltrb(n[0], n[1], n[0] + n[2], n[1] + n[3]);
    // Only rectangles inside the atlas are drawn; anything else counts as a missing glyph.
    bool inside = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) &&
                  r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && r.right() <= atlasWidth &&
                  r.bottom() <= atlasHeight;
    std::u16string c = picture_font::toUtf16(key);
    // Glyphs are looked up one code unit at a time; longer keys can never match.
    if (inside && c.size() == 1) chars[c[0]] = r;
  }
  return chars;
}

engine::Task<std::shared_ptr<const PictureFont>> PictureFont::tryLoad(std::string atlasKey, std::string fontKey) {
  try {
    auto assets = engine::BuiltinAssets::instance();
    // A damaged atlas is logged once.
    auto loading = engine::loadPicture(assets, atlasKey);
    engine::ImageRef image = co_await loading;
    std::string text = co_await assets->loadString(fontKey);
    auto chars = parseChars(text, image->width(), image->height());
    if (!chars) co_return nullptr;
    auto font = std::make_shared<PictureFont>();
    font->image = std::move(image);
    font->chars = std::move(*chars);
    co_return font;
  } catch (...) {
    // Exceptions from loading end as null, just like an invalid font file, so callers have one
    // failure to test for.
    co_return nullptr;
  }
}

// ---- drawing ----

void GlyphPainter::paint(engine::Canvas& c, Rect box) const {
  if (!image || rect.w <= 0 || rect.h <= 0 || box.w <= 0 || box.h <= 0) return;
  engine::Paint p = engine::Paint::fill(0xFFFFFFFF);
  p.filter = engine::FilterQuality::high;
  c.drawImageRect(*image, rect, box, p);
}

PictureFontText::PictureFontText(std::shared_ptr<const PictureFont> f, std::string t, double h, Alignment a)
    : font(std::move(f)), text(std::move(t)), glyphHeight(h), alignment(a) {}

// The order within a group is the order of preference. If the font has only U+002D, a U+2014 is
// drawn with it; if it has none of the group, c comes back unchanged and counts as missing.
char16_t PictureFontText::normalizeGlyph(const PictureFont* font, char16_t c) {
  if (font && font->has(c)) return c;
  static const std::u16string groups[] = {
      u"\u0022\u00AB\u00BB\u201E\u201C\u201D\u201F",
      u"\u2013\u2014\u002D\u2012\u2015\u2212\u2010\u2011",
  };
  for (const auto& g : groups) {
    if (g.find(c) == std::u16string::npos) continue;
    if (font)
      for (char16_t m : g)
        if (font->has(m)) return m;
    break;
  }
  return c;
}

PictureFontText::Glyph PictureFontText::glyph(char16_t c) const {
  Glyph g;
  g.c = normalizeGlyph(font.get(), c);
  // A negative, infinite or NaN height becomes 0, which keeps such values out of the widths.
  double h = std::isfinite(glyphHeight) ? std::max(0.0, glyphHeight) : 0.0;
  const Rect* r = nullptr;
  if (font) {
    auto it = font->chars.find(g.c);
    if (it != font->chars.end()) r = &it->second;
  }
  if (!r) {
    g.width = 0.5 * h;
    return g;
  }
  g.rect = *r;
  // Keeps the atlas proportions: a 20 x 40 rectangle at height 30 is 15 wide. A zero-height
  // rectangle would divide by zero, so it gets a square box, which GlyphPainter leaves blank.
  g.width = r->h == 0 ? h : r->w / r->h * h;
  return g;
}

PictureFontText::Layout PictureFontText::layout(double maxWidth) const {
  Layout out;
  double h = std::isfinite(glyphHeight) ? std::max(0.0, glyphHeight) : 0.0;
  // NaN fails the first comparison and therefore also means no wrapping.
  bool bounded = maxWidth >= 0 && std::isfinite(maxWidth);

  // Words: split at single spaces, empty words skipped.
  struct Word {
    std::vector<Glyph> glyphs;
    double width = 0;
  };
  std::vector<Word> words;
  std::u16string units = picture_font::toUtf16(picture_font::stripAccents(text));
  Word current;
  auto flush = [&] {
    if (!current.glyphs.empty()) words.push_back(std::move(current));
    // Moving a Word leaves its width number in place, so without this reset the next word would
    // start too wide.
    current = Word{};
  };
  for (char16_t u : units) {
    if (u == u' ') {
      flush();
      continue;
    }
    Glyph g = glyph(u);
    // The gap is counted after the last letter too: two glyphs 10 wide make a word of 24.
    current.width += g.width + kLetterGap;
    current.glyphs.push_back(g);
  }
  flush();

  // Lines: as many words as fit, the first word of a line always.
  struct Line {
    size_t first = 0, count = 0;
    double width = 0;
  };
  std::vector<Line> lines;
  for (size_t i = 0; i < words.size(); ++i) {
    double w = words[i].width;
    // Words of 50 and 40 need 50 + 12 + 40 = 102 and wrap at 100. The tiny tolerance keeps
    // rounding errors from breaking a line that fits exactly.
    if (lines.empty() || (bounded && lines.back().width + kWordGap + w > maxWidth + 1e-9)) {
      lines.push_back(Line{i, 1, w});
    } else {
      lines.back().count += 1;
      lines.back().width += kWordGap + w;
    }
  }

  double widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.width);
  double boxWidth = bounded ? maxWidth : widest;
  double y = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // Negative when a single word is wider than the box; centred, it then sticks out on both
    // sides.
    double free = boxWidth - l.width;
    double x = alignment == Alignment::center ? free / 2 : alignment == Alignment::end ? free : 0;
    for (size_t wi = l.first; wi < l.first + l.count; ++wi) {
      for (const Glyph& g : words[wi].glyphs) {
        out.glyphs.push_back(PlacedGlyph{g, Rect{x, y, g.width, h}});
        x += g.width + kLetterGap;
      }
      // Adds to the letter gap already passed, so neighbouring words stand 2 + 12 = 14 apart.
      x += kWordGap;
    }
    y += h;
    // No gap follows the last line: three lines of height 30 take 3 x 30 + 2 x 8 = 106.
    if (li + 1 < lines.size()) y += kLineGap;
  }
  out.lines = int(lines.size());
  out.size = engine::Size{boxWidth, y};
  return out;
}

engine::Size PictureFontText::paint(engine::Canvas& c, engine::Point origin, double maxWidth) const {
  Layout l = layout(maxWidth);
  for (const PlacedGlyph& g : l.glyphs) {
    Rect box = g.box.translated(origin.x, origin.y);
    // A rectangle is set only when there is a font, so font is not null in this branch.
    if (g.glyph.rect) {
      GlyphPainter{font->image, *g.glyph.rect}.paint(c, box);
    } else if (box.w > 1 && box.h > 1) {
      // The 1 px border lies inside the box.
      c.drawRRect(box.inflated(-0.5), 1.5, engine::Paint::stroke(kMissingBorder, 1));
    }
  }
  return l.size;
}

}  // namespace orvanta
