// Decoded pictures: premultiplied ARGB pixels in a Cairo image surface, shared by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace orvanta::engine {

class Image {
 public:
  // Takes ownership of the surface.
  Image(cairo_surface_t* surface, std::string name);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The asset key or another name for diagnostics and tests.
  const std::string& name() const { return name_; }
  cairo_surface_t* surface() const { return surface_; }
  // Colour of one pixel (not premultiplied), for tests and hit probes.
  Color pixel(int x, int y) const;

 private:
  cairo_surface_t* surface_;
  int width_, height_;
  std::string name_;
};

using ImageRef = std::shared_ptr<const Image>;

// Decodes PNG bytes; throws std::runtime_error naming what is wrong with the data (a picture of
// more than 2^25 pixels included).
ImageRef decodePng(const std::vector<uint8_t>& bytes, const std::string& name);
// What is structurally wrong with PNG bytes (signature, chunk bounds or checksums, missing end
// chunk), without decoding the pixels; empty when the structure is whole.
std::string pngDefect(const std::vector<uint8_t>& bytes);
// A picture of one colour (tests, stand-ins).
ImageRef solidImage(int width, int height, Color c, const std::string& name);
// A copy scaled once to a new size with good quality (pictures always drawn at one scale).
ImageRef scaledImage(const Image& img, int width, int height);
// Encodes a picture as PNG bytes (content generators, screenshots).
std::vector<uint8_t> encodePng(const Image& img);
// One pixel (not premultiplied) of an ARGB32 image surface; transparent outside it.
Color pixelOfSurface(cairo_surface_t* surface, int x, int y);

}  // namespace orvanta::engine
