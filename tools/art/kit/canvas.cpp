#include "tools/art/kit/canvas.h"

#include <filesystem>
#include <stdexcept>

#include "tools/draw_kit.h"

namespace orvanta::art {

Sink::Sink(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

void Sink::save(Canvas& c, const std::string& name) const { c.save(folder_ + name); }

void Sink::sheet(const std::string& name, SheetSize size, const std::function<void(cairo_t*, int)>& draw) const {
  Canvas c(size.frames * size.fw, size.fh);
  for (int i = 0; i < size.frames; ++i) {
    cairo_save(c.cr);
    cairo_translate(c.cr, i * size.fw, 0);
    cairo_rectangle(c.cr, 0, 0, size.fw, size.fh);
    cairo_clip(c.cr);
    cairo_new_path(c.cr);
    draw(c.cr, i);
    cairo_restore(c.cr);
  }
  save(c, name);
}

void Sink::text(const std::string& name, const std::string& content) const {
  // Through the generator's writer, so the file is recorded in its manifest and packed.
  std::filesystem::create_directories(std::filesystem::path(folder_ + name).parent_path());
  content_gen::writeText(folder_ + name, content);
}

}  // namespace orvanta::art
