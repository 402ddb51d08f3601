// Picture fonts: an atlas picture with every letter drawn in it and a JSON file that gives each
// character's rectangle in the atlas. Scroll titles and texts are written with them, word by word.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/task.h"

namespace orvanta {

class PictureFont {
 public:
  engine::ImageRef image;
  // Character (one UTF-16 code unit) -> its rectangle in the atlas, in atlas pixels.
  std::map<char16_t, engine::Rect> chars;

  bool has(char16_t c) const { return chars.count(c) > 0; }

  // Reads the atlas and the font file from the built-in assets (never from the asset pack).
  // nullptr when either cannot be read or the file is not a valid font file.
  static engine::Task<std::shared_ptr<const PictureFont>> tryLoad(std::string atlasKey, std::string fontKey);

  // The "chars" of a font file's text for an atlas of the given size; nullopt when the text is not
  // a valid font file. Rectangles that do not lie inside the atlas are left out (those characters
  // are drawn as missing).
  static std::optional<std::map<char16_t, engine::Rect>> parseChars(const std::string& json, int atlasWidth,
                                                                   int atlasHeight);
};

namespace picture_font {

// Removes the combining marks U+0300..U+036F, so accented letters fall back to their base letter.
std::string stripAccents(const std::string& text);
// UTF-8 -> UTF-16 code units (malformed bytes become U+FFFD).
std::u16string toUtf16(const std::string& text);

}  // namespace picture_font

// Draws one glyph: the glyph's part of the shared atlas scaled into the whole box.
struct GlyphPainter {
  engine::ImageRef image;
  engine::Rect rect;
  void paint(engine::Canvas& c, engine::Rect box) const;
};

// A text laid out word by word in a picture font: every word is one row of glyphs, the words flow
// into lines that wrap at the available width.
class PictureFontText {
 public:
  enum class Alignment { start, center, end };

  static constexpr double kLetterGap = 2;
  static constexpr double kWordGap = 12;
  static constexpr double kLineGap = 8;
  static constexpr engine::Color kMissingBorder = engine::Color(0x3DFFFFFF);  // white at 24 %

  PictureFontText(std::shared_ptr<const PictureFont> font, std::string text, double glyphHeight,
                  Alignment alignment);

  std::shared_ptr<const PictureFont> font;
  std::string text;
  double glyphHeight;
  Alignment alignment;

  // One glyph box: `rect` is the atlas rectangle, none for a character the font lacks.
  struct Glyph {
    char16_t c = 0;
    double width = 0;  // the box; the letter gap follows it
    std::optional<engine::Rect> rect;
  };
  Glyph glyph(char16_t c) const;
  // The character whose glyph is drawn for c: c itself, or the first quote or dash of c's group
  // that the font has.
  static char16_t normalizeGlyph(const PictureFont* font, char16_t c);

  struct PlacedGlyph {
    Glyph glyph;
    engine::Rect box;  // relative to the text's top-left
  };
  struct Layout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    engine::Size size;  // width: the available width (the widest line when unbounded)
  };
  // Lines wrap at maxWidth (< 0 or infinite: no wrapping); a word wider than the width stands alone.
  Layout layout(double maxWidth) const;
  // Draws the text with its top-left at origin; returns its size.
  engine::Size paint(engine::Canvas& c, engine::Point origin, double maxWidth) const;
};

}  // namespace orvanta
