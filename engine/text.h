// Text layout with Pango: families, sizes, weights, letter spacing, line height, wrapping, ellipsis.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace orvanta::engine {

struct TextShadow {
  Color color;
  Point offset;
  double blurRadius = 0;
  bool operator==(const TextShadow&) const = default;
};

enum class TextAlign { left, center, right, justify };

struct TextStyle {
  std::string family = "Underdog";
  double size = 14;        // logical pixels
  int weight = 400;        // 100..900
  bool italic = false;
  double letterSpacing = 0;
  double height = 0;       // line height as a multiple of the size; 0: the font's own
  Color color = Color(0xFFFFFFFF);
  std::vector<TextShadow> shadows;
  bool operator==(const TextStyle&) const = default;
};

struct TextOptions {
  double maxWidth = -1;  // < 0: no wrapping
  TextAlign align = TextAlign::left;
  int maxLines = 0;      // 0: unlimited
  bool ellipsis = false; // "…" at the end of the last allowed line
  bool operator==(const TextOptions&) const = default;
};

// Layouts share one font context: create and draw them on the UI thread only.
class TextLayout {
 public:
  TextLayout(std::string text, TextStyle style, TextOptions options = {});
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  const TextOptions& options() const { return options_; }
  Size size() const { return size_; }
  int lineCount() const { return lines_; }
  bool didExceedMaxLines() const { return exceeded_; }
  // The backend's layout object (PangoLayout*), for the Cairo canvas.
  void* native() const { return layout_; }
  // Where the backend layout's own origin goes relative to the measured box's top-left
  // (aligned lines start right of the layout's origin when a max width is set).
  Point nativeOffset() const { return offset_; }

 private:
  std::string text_;
  TextStyle style_;
  TextOptions options_;
  Size size_;
  int lines_ = 0;
  bool exceeded_ = false;
  void* layout_ = nullptr;
  Point offset_;
};

// Registers a font file for the process (the theme font); family aliases map a requested family
// (e.g. "Underdog") to the family the file provides. Returns false when the file cannot be added.
bool registerFontFile(const std::string& path);
// Re-reads the installed fonts (after the system reports a font added or removed).
void reloadSystemFonts();
void addFamilyAlias(const std::string& requested, const std::string& actual);
// The family name actually used for a requested one.
std::string resolveFamily(const std::string& requested);
// Lays out a line in each family once, so fontconfig's set-up and the font files' first loading
// happen now (may run on another thread while nothing else uses text).
void warmUpText(const std::vector<std::string>& families);

}  // namespace orvanta::engine
