#include "engine/picture_load.h"

#include <cairo.h>

#include <list>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/cairo_canvas.h"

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

namespace {

struct CacheKey {
  const AssetSource* source;
  uint64_t revision;
  std::string key;
  bool operator<(const CacheKey& o) const {
    return std::tie(source, revision, key) < std::tie(o.source, o.revision, o.key);
  }
};

// What a key gives may change with the source's revision or its fallback's.
uint64_t revisionOf(const AssetSource& source) {
  const std::shared_ptr<AssetSource> fallback = source.fallback();
  return source.revision() + (fallback ? fallback->revision() << 32 : 0);
}

size_t pictureBytes(const Image& picture) {
  return size_t(cairo_image_surface_get_stride(picture.surface())) * size_t(picture.height());
}

// Keys a source lacks, remembered up to this many; then forgotten all at once.
constexpr size_t kMaxMissingKeys = 4096;

}  // namespace

struct KeptPictures::Impl {
  struct Entry {
    CacheKey key;
    std::weak_ptr<AssetSource> owner;  // the source object itself, not another at its address
    ImageRef picture;
    size_t bytes = 0;
    bool idle = false;  // its kept scaled copies were given up while only the cache held it
  };
  size_t budget;
  size_t bytes = 0;
  std::list<Entry> order;  // most recently used first
  std::map<CacheKey, std::list<Entry>::iterator> entries;
  std::map<CacheKey, std::weak_ptr<AssetSource>> missing;
  // Loads under way: the filling task's token (gone with its frame when a loop reset drops it) and
  // who waits for it.
  struct Filling {
    std::weak_ptr<void> filler;
    std::vector<Completer<ImageRef>> waiters;
  };
  std::map<CacheKey, Filling> waiting;

  static bool sameOwner(const std::weak_ptr<AssetSource>& owner, const std::shared_ptr<AssetSource>& source) {
    return !owner.expired() && !owner.owner_before(source) && !source.owner_before(owner);
  }

  void erase(std::map<CacheKey, std::list<Entry>::iterator>::iterator it) {
    bytes -= it->second->bytes;
    order.erase(it->second);
    entries.erase(it);
  }

  void trim() {
    while (bytes > budget && !order.empty()) erase(entries.find(order.back().key));
  }

  // Pictures of a source that is gone can never be asked again: they leave the budget at once
  // (a source replaced by another would otherwise hold it until pushed out). Pictures only the
  // cache holds are drawn by nobody: their scaled copies go.
  void sweep() {
    for (auto it = order.begin(); it != order.end();) {
      Entry& e = *it++;
      if (e.owner.expired()) {
        erase(entries.find(e.key));
        continue;
      }
      if (e.picture.use_count() > 1) {
        e.idle = false;
      } else if (!e.idle) {
        dropKeptCopies(*e.picture);
        e.idle = true;
      }
    }
  }

  ImageRef find(const CacheKey& k, const std::shared_ptr<AssetSource>& source) {
    auto it = entries.find(k);
    if (it == entries.end()) return nullptr;
    if (!sameOwner(it->second->owner, source)) {
      erase(it);
      return nullptr;
    }
    order.splice(order.begin(), order, it->second);
    return it->second->picture;
  }

  void keep(const CacheKey& k, const std::shared_ptr<AssetSource>& source, ImageRef picture) {
    if (auto it = entries.find(k); it != entries.end()) erase(it);
    const size_t size = pictureBytes(*picture);
    if (size > budget) return;
    order.push_front(Entry{k, source, std::move(picture), size, false});
    entries[k] = order.begin();
    bytes += size;
    trim();
  }

  bool knownMissing(const CacheKey& k, const std::shared_ptr<AssetSource>& source) {
    auto it = missing.find(k);
    if (it == missing.end()) return false;
    if (sameOwner(it->second, source)) return true;
    missing.erase(it);
    return false;
  }
};

namespace {

// Reads and decodes one key for the cache and hands the outcome to everyone who asked meanwhile.
Task<void> fill(std::weak_ptr<KeptPictures::Impl> cache, std::shared_ptr<AssetSource> source, std::string key,
                CacheKey k) {
  auto token = std::make_shared<int>(0);
  if (auto impl = cache.lock()) impl->waiting[k].filler = token;
  ImageRef picture;
  std::exception_ptr error;
  bool notFound = false;
  try {
    auto loading = loadPicture(source, key);
    picture = co_await loading;
  } catch (const AssetNotFound&) {
    error = std::current_exception();
    notFound = true;
  } catch (...) {
    error = std::current_exception();
  }
  auto impl = cache.lock();
  if (!impl) co_return;
  auto it = impl->waiting.find(k);
  if (it == impl->waiting.end()) co_return;
  std::vector<Completer<ImageRef>> waiters = std::move(it->second.waiters);
  impl->waiting.erase(it);
  if (picture) impl->keep(k, source, picture);
  if (notFound) {
    if (impl->missing.size() >= kMaxMissingKeys) impl->missing.clear();
    impl->missing[k] = source;
  }
  for (Completer<ImageRef>& w : waiters) {
    if (error)
      w.completeError(error);
    else
      w.complete(picture);
  }
}

}  // namespace

KeptPictures::KeptPictures(size_t budgetBytes) : impl_(std::make_shared<Impl>()) { impl_->budget = budgetBytes; }

KeptPictures::~KeptPictures() = default;

Task<ImageRef> KeptPictures::load(std::shared_ptr<AssetSource> source, std::string key) {
  if (!source) return loadPicture(std::move(source), std::move(key));
  Impl& impl = *impl_;
  impl.sweep();
  const CacheKey k{source.get(), revisionOf(*source), key};
  Completer<ImageRef> done;
  Task<ImageRef> task = done.task();
  if (ImageRef picture = impl.find(k, source)) {
    done.complete(std::move(picture));
    return task;
  }
  if (impl.knownMissing(k, source)) {
    done.completeError(std::make_exception_ptr(AssetNotFound(key)));
    return task;
  }
  auto [it, first] = impl.waiting.try_emplace(k);
  if (!first && it->second.filler.expired()) it->second.waiters.clear();  // its task was dropped
  const bool start = first || it->second.filler.expired();
  it->second.waiters.push_back(done);
  if (start) unawaited(fill(impl_, std::move(source), std::move(key), k));
  return task;
}

size_t KeptPictures::bytes() const { return impl_->bytes; }

size_t KeptPictures::count() const { return impl_->entries.size(); }

void KeptPictures::setBudget(size_t bytes) {
  impl_->budget = bytes;
  impl_->trim();
}

void KeptPictures::clear() {
  impl_->order.clear();
  impl_->entries.clear();
  impl_->missing.clear();
  impl_->bytes = 0;
}

KeptPictures& keptPictures() {
  static KeptPictures cache(size_t(192) << 20);
  return cache;
}

}  // namespace orvanta::engine
