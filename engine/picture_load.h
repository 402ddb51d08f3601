// Pictures read from an asset source and decoded, with the source's fallback copy standing in for
// one whose bytes cannot be decoded.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/task.h"

namespace orvanta::engine {

// Reads and decodes the picture `key` on a worker. When its bytes cannot be decoded (damaged
// pixels behind whole chunks, a picture cut short), the failure is logged once per key and the
// source's fallback copy is decoded instead; the error goes to the caller only when no copy can be
// had. A key the source does not hold throws AssetNotFound without a log line (callers try chains
// of keys that may be missing).
Task<ImageRef> loadPicture(std::shared_ptr<AssetSource> source, std::string key);

}  // namespace orvanta::engine
