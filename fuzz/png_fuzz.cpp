// Picture decoding, then the reads the game makes of a decoded picture: a pixel and a scaled copy.
#include "engine/image.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ImageRef image;
  try {
    image = engine::decodePng(std::vector<uint8_t>(data, data + size), "fuzz.png");
  } catch (const std::exception&) {
    return 0;
  }
  image->pixel(image->width() / 2, image->height() - 1);
  engine::scaledImage(*image, 16, 16);
  return 0;
}
