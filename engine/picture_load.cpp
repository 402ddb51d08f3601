#include "engine/picture_load.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/loop.h"

namespace orvanta::engine {

namespace {

// Tasks and lambdas are named before they are awaited: g++ 12 may destroy temporaries of a
// co_await expression twice.
Task<ImageRef> readAndDecode(std::shared_ptr<AssetSource> source, std::string key) {
  auto reading = source->load(key);
  Bytes bytes = co_await reading;
  auto decode = [bytes = std::move(bytes), key] { return decodePng(bytes, key); };
  auto decoding = loop().runBlocking(std::move(decode));
  ImageRef picture = co_await decoding;
  co_return picture;
}

}  // namespace

Task<ImageRef> loadPicture(std::shared_ptr<AssetSource> source, std::string key) {
  if (!source) throw std::runtime_error("no asset source for " + key);
  std::string failure;
  try {
    auto loading = readAndDecode(source, key);
    ImageRef picture = co_await loading;
    co_return picture;
  } catch (const AssetNotFound&) {
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  std::shared_ptr<AssetSource> fallback = source->fallback();
  debugPrintOnce("picture " + key, "Картинка не читается: " + key + " (" + failure + ")" +
                                       (fallback ? std::string(" — читаю из ") + BuiltinAssets::folderName : ""));
  if (!fallback) throw std::runtime_error("Картинка не читается: " + key + " (" + failure + ")");
  try {
    auto loading = readAndDecode(fallback, key);
    ImageRef picture = co_await loading;
    co_return picture;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  debugPrintOnce("builtin picture " + key, "Встроенная картинка не читается: " + key + " (" + failure + ")");
  throw std::runtime_error("Картинка не читается: " + key + " (" + failure + ")");
}

}  // namespace orvanta::engine
