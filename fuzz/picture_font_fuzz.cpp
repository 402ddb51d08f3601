// A picture font's glyph file for a 512 × 256 atlas; a font it gives writes its own characters
// and a Russian line, laid out and painted.
#include <string>

#include "app/widgets/picture_font.h"
#include "engine/cairo_canvas.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::ImageRef atlas = engine::solidImage(512, 256, engine::Color(0xFFFFFFFF), "atlas");
  auto chars = PictureFont::parseChars(fuzz::text(data, size), atlas->width(), atlas->height());
  if (!chars) return 0;
  auto font = std::make_shared<PictureFont>();
  font->image = atlas;
  font->chars = std::move(*chars);
  std::u16string own;
  for (const auto& c : font->chars) own += c.first;
  std::string text = "Древний «Египет» — 3000 лет. ";
  for (char16_t c : own) {
    // UTF-8 of one code unit; a lone surrogate becomes U+FFFD.
    char32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
    if (cp < 0x80) text += static_cast<char>(cp);
    else if (cp < 0x800) text += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else
      text += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))};
  }
  static engine::CairoCanvas canvas(160, 90);
  PictureFontText line(font, text, 14, PictureFontText::Alignment::center);
  line.layout(150);
  line.paint(canvas, engine::Point{4, 4}, 150);
  return 0;
}
