// Pictures read from an asset source and decoded, with the source's fallback copy standing in for
// one whose bytes cannot be decoded.
#pragma once

#include <cstddef>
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

// Pictures kept decoded between uses, so that a screen opened again (a level of the same theme)
// does not read and decode them again. Kept pictures beyond the budget of bytes go, least
// recently used first; a load of a key already under way is shared, not started twice. Keys a
// source does not hold are remembered too (a bounded number), so name chains skip them at once.
// Entries belong to their source object and its revision: another source, or a source changed
// since, is read afresh. UI thread only.
class KeptPictures {
 public:
  explicit KeptPictures(size_t budgetBytes);
  ~KeptPictures();
  KeptPictures(const KeptPictures&) = delete;
  KeptPictures& operator=(const KeptPictures&) = delete;

  // The picture as loadPicture gives it, and its failures alike.
  Task<ImageRef> load(std::shared_ptr<AssetSource> source, std::string key);
  // Bytes of the pictures kept, and how many they are.
  size_t bytes() const;
  size_t count() const;
  // A smaller budget lets the least recently used pictures go at once.
  void setBudget(size_t bytes);
  void clear();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// The process's cache of decoded pictures (192 MB).
KeptPictures& keptPictures();

}  // namespace orvanta::engine
