// Pictures and where they go: a canvas with round joins and caps (the cartoon outlines), and the
// sink every theme writes through, which owns the output folder so nothing else holds it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/draw_kit.h"

namespace orvanta::art {

using content_gen::hex;
using content_gen::Pt;
using content_gen::Rgba;
using content_gen::Rng;

inline constexpr double kPi = 3.14159265358979323846;

struct Canvas : content_gen::Surface {
  Canvas(int w, int h) : Surface(w, h) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
};

// One frame size of a sheet: `frames` frames of fw × fh side by side in one row, facing right.
struct SheetSize {
  int frames, fw, fh;
};

// Writes pictures and small text files under one folder (the built-in images folder).
class Sink {
 public:
  explicit Sink(std::string folder);
  const std::string& folder() const { return folder_; }
  void save(Canvas& c, const std::string& name) const;
  // A sheet: draw(cr, i) paints frame i in frame coordinates, clipped to it.
  void sheet(const std::string& name, SheetSize size, const std::function<void(cairo_t*, int)>& draw) const;
  void text(const std::string& name, const std::string& content) const;

 private:
  std::string folder_;  // ends with '/'
};

}  // namespace orvanta::art
