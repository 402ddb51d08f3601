// Asset sources: everything of the game's content is read by key ("assets/images/start.png").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/task.h"

namespace orvanta::engine {

using Bytes = std::vector<uint8_t>;

// A key that no source holds.
class AssetNotFound : public std::runtime_error {
 public:
  explicit AssetNotFound(const std::string& key) : std::runtime_error("Asset not found: " + key) {}
};

// A file over the size its reader accepts.
class FileTooLarge : public FileError {
 public:
  using FileError::FileError;
};

// The whole file when it holds at most maxBytes; FileTooLarge otherwise, found without reading it
// whole (a file that grows meanwhile is still read no further than one byte past the limit).
Bytes readFileAtMost(const std::string& path, size_t maxBytes);

// The largest built-in asset the game reads.
constexpr size_t kMaxAssetBytes = size_t{64} << 20;

// True when a key from content may be used: relative, no "..", no NUL, no backslash tricks.
bool isSafeAssetKey(const std::string& key);

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  virtual Task<Bytes> load(std::string key) = 0;
  // The asset as UTF-8 text (malformed bytes replaced).
  virtual Task<std::string> loadString(std::string key);
  // The source whose copy stands in for an asset of this one that cannot be decoded or parsed (the
  // pack's built-in copies); none by default.
  virtual std::shared_ptr<AssetSource> fallback() const { return nullptr; }
  // Changes whenever a key may give other bytes than before (memory assets changed in place), so
  // that decoded copies kept elsewhere are not taken for the new ones.
  virtual uint64_t revision() const { return 0; }
};

// Keeps every text asset once loaded for the rest of the run.
class CachingAssetSource : public AssetSource {
 public:
  Task<std::string> loadString(std::string key) override;
  void clearTextCache() { cache_.clear(); }

 private:
  std::map<std::string, std::string> cache_;
};

// The built-in asset folder beside the program (data/builtin), read on worker threads.
class BuiltinAssets : public CachingAssetSource {
 public:
  explicit BuiltinAssets(std::string root) : root_(std::move(root)) {}
  // The process's built-in assets; its folder defaults to <program dir>/data/builtin.
  static std::shared_ptr<BuiltinAssets> instance();
  static void setInstanceRoot(const std::string& root);
  // The folder's name as the fallback lines print it.
  static constexpr const char* folderName = "data/builtin";

  Task<Bytes> load(std::string key) override;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// In-memory assets for tests; a missing key fails like a missing built-in asset.
class MemoryAssets : public CachingAssetSource {
 public:
  void put(const std::string& key, Bytes bytes) {
    files_[key] = std::move(bytes);
    ++revision_;
  }
  void put(const std::string& key, const std::string& text) { put(key, Bytes(text.begin(), text.end())); }
  Task<Bytes> load(std::string key) override;
  uint64_t revision() const override { return revision_; }
  int loads = 0;

 private:
  std::map<std::string, Bytes> files_;
  uint64_t revision_ = 0;
};

// Decodes UTF-8, replacing malformed sequences with U+FFFD.
std::string decodeUtf8Lenient(const uint8_t* data, size_t n);
inline std::string decodeUtf8Lenient(const Bytes& b) { return decodeUtf8Lenient(b.data(), b.size()); }
// Whether bytes are well-formed UTF-8.
bool isValidUtf8(const uint8_t* data, size_t n);

}  // namespace orvanta::engine
