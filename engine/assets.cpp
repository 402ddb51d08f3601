#include "engine/assets.h"

#include <mutex>

#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta::engine {

bool isSafeAssetKey(const std::string& key) {
  if (key.empty() || key.front() == '/') return false;
  if (key.find('\0') != std::string::npos || key.find('\\') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t end = key.find('/', start);
    std::string_view seg(key.data() + start, (end == std::string::npos ? key.size() : end) - start);
    if (seg.empty() || seg == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at data[i], or 0 when it is malformed; `bad` is then
// the length of its maximal valid prefix (at least 1), replaced by one U+FFFD.
size_t sequenceLength(const uint8_t* data, size_t n, size_t i, size_t* bad) {
  uint8_t b = data[i];
  *bad = 1;
  if (b < 0x80) return 1;
  size_t len;
  uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte (excludes overlongs and surrogates)
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= n) return 0;
    uint8_t c = data[i + k];
    uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (c < l || c > h) return 0;
    *bad = k + 1;
  }
  return len;
}

}  // namespace

std::string decodeUtf8Lenient(const uint8_t* data, size_t n) {
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    size_t bad;
    size_t len = sequenceLength(data, n, i, &bad);
    if (len) {
      out.append(reinterpret_cast<const char*>(data + i), len);
      i += len;
    } else {
      out += kReplacement;
      // One replacement for the lead byte and the continuation bytes that fitted; the offending
      // byte starts anew.
      i += bad;
    }
  }
  return out;
}

bool isValidUtf8(const uint8_t* data, size_t n) {
  size_t i = 0;
  while (i < n) {
    size_t bad;
    size_t len = sequenceLength(data, n, i, &bad);
    if (!len) return false;
    i += len;
  }
  return true;
}

Bytes readFileAtMost(const std::string& path, size_t maxBytes) {
  fs::RandomAccessFile file(path);
  const int64_t length = fs::length(path);
  auto tooLarge = [&] {
    return FileTooLarge("File too large: '" + path + "' (more than " + std::to_string(maxBytes) + " bytes)");
  };
  if (length < 0 || static_cast<uint64_t>(length) > maxBytes) throw tooLarge();
  Bytes bytes = file.read(static_cast<size_t>(length) + 1);
  if (bytes.size() > maxBytes) throw tooLarge();
  return bytes;
}

Task<std::string> AssetSource::loadString(std::string key) {
  Bytes bytes = co_await load(key);
  co_return decodeUtf8Lenient(bytes);
}

Task<std::string> CachingAssetSource::loadString(std::string key) {
  if (auto it = cache_.find(key); it != cache_.end()) co_return it->second;
  Bytes bytes = co_await load(key);
  std::string text = decodeUtf8Lenient(bytes);
  // A load that finished meanwhile for the same key keeps the first text.
  auto [it, inserted] = cache_.emplace(key, std::move(text));
  co_return it->second;
}

namespace {
std::mutex instanceMutex;
std::shared_ptr<BuiltinAssets> instanceSource;
std::string instanceRoot;
}  // namespace

std::shared_ptr<BuiltinAssets> BuiltinAssets::instance() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (!instanceSource) {
    std::string root = instanceRoot;
    if (root.empty()) root = fs::join(fs::join(fs::parentOf(sys::runningProgramPath()), "data"), "builtin");
    instanceSource = std::make_shared<BuiltinAssets>(root);
  }
  return instanceSource;
}

void BuiltinAssets::setInstanceRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  instanceRoot = root;
  instanceSource.reset();  // the next instance() reads from the new folder
}

// Not a coroutine: GCC 12 destroys lambda temporaries inside a co_await expression twice.
Task<Bytes> BuiltinAssets::load(std::string key) {
  bool safe = isSafeAssetKey(key);
  std::string path = safe ? fs::join(root_, key) : std::string();
  return loop().runBlocking([safe, path = std::move(path), key = std::move(key)]() -> Bytes {
    if (!safe) throw AssetNotFound(key);
    try {
      return readFileAtMost(path, kMaxAssetBytes);
    } catch (const FileError&) {
      // Missing, a folder, unreadable, oversized: for the game all mean the asset is not there.
      throw AssetNotFound(key);
    }
  });
}

Task<Bytes> MemoryAssets::load(std::string key) {
  ++loads;
  Completer<Bytes> done;
  auto task = done.task();
  auto it = files_.find(key);
  if (it == files_.end()) {
    auto error = std::make_exception_ptr(AssetNotFound(key));
    loop().post([done, error]() mutable { done.completeError(error); });
  } else {
    loop().post([done, bytes = it->second]() mutable { done.complete(std::move(bytes)); });
  }
  return task;
}

}  // namespace orvanta::engine
