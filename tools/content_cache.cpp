#include "tools/content_cache.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "tools/content_manifest.h"
#include "tools/sha256.h"

namespace orvanta::content_cache {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "orvanta content cache 1";

fs::path normal(const fs::path& p) { return fs::absolute(p).lexically_normal(); }

// The name a source has in the key: relative to the root when below it, so clones in other
// folders share entries.
std::string nameInKey(const fs::path& root, const fs::path& file) {
  const std::string rel = file.lexically_relative(root).generic_string();
  if (!rel.empty() && rel.rfind("..", 0) != 0) return rel;
  return file.generic_string();
}

// The outputs of the step: the manifest's list or the declared keys.
std::vector<std::string> outputKeys(const Request& r) {
  std::vector<std::string> keys = r.manifest ? content_manifest::read(*r.manifest) : r.outputs;
  for (const auto& k : keys)
    if (!content_manifest::safeKey(k)) throw std::runtime_error("not a path below the folder: " + k);
  return keys;
}

fs::path entryOf(const fs::path& cache, const std::string& key) { return cache / key.substr(0, 2) / key; }

// A fresh folder name beside the entries for work that becomes visible only by a rename.
fs::path scratch(const fs::path& cache, const std::string& what) {
  std::random_device rd;
  return cache / "tmp" / (what + "." + std::to_string(::getpid()) + "." + std::to_string(rd()));
}

void copyInto(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::path tmp = to;
  tmp += ".tmp" + std::to_string(::getpid());
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
  fs::rename(tmp, to);
}

struct Stored {
  std::string hash;
  uintmax_t size = 0;
  std::string key;
};

// The entry's index: "<sha256> <size> <key>" a line.
std::optional<std::vector<Stored>> readIndex(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<Stored> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    Stored st;
    if (!(s >> st.hash >> st.size) || st.hash.size() != 64) return std::nullopt;
    s.get();
    std::getline(s, st.key);
    if (!content_manifest::safeKey(st.key)) return std::nullopt;
    out.push_back(st);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

void discard(const fs::path& cache, const fs::path& entry) {
  std::error_code ec;
  const fs::path gone = scratch(cache, "gone");
  fs::create_directories(gone.parent_path(), ec);
  if (!ec) fs::rename(entry, gone, ec);
  fs::remove_all(ec ? entry : gone, ec);
}

int runCommand(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::execvp(argv[0], argv.data());
    std::fprintf(stderr, "orvanta_content_cache: cannot run %s\n", argv[0]);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

std::vector<fs::path> includeClosure(const fs::path& root, const std::vector<fs::path>& sources) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const fs::path base = normal(root);
  std::set<fs::path> seen;
  std::vector<fs::path> todo;
  for (const auto& s : sources) todo.push_back(normal(s));
  while (!todo.empty()) {
    const fs::path file = todo.back();
    todo.pop_back();
    if (!seen.insert(file).second) continue;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (line.find("include") == std::string::npos || !std::regex_search(line, m, include)) continue;
      for (const fs::path& dir : {file.parent_path(), base}) {
        const fs::path candidate = (dir / m[1].str()).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
          todo.push_back(candidate);
          break;
        }
      }
    }
  }
  return {seen.begin(), seen.end()};
}

std::string keyOf(const Request& r) {
  const fs::path base = normal(r.root);
  sha256::Hasher h;
  h.add(kFormat);
  h.add("\n");
  for (const auto& s : r.salts) h.add("salt " + s + "\n");
  std::map<std::string, std::string> sources;  // name -> hash, sorted by name
  for (const auto& f : includeClosure(base, r.sources)) sources[nameInKey(base, f)] = sha256::ofFile(f);
  for (const auto& [name, hash] : sources) h.add("source " + name + " " + hash + "\n");
  for (size_t i = 0; i < r.inputs.size(); ++i) h.add("input " + std::to_string(i) + " " + sha256::ofFile(r.inputs[i]) + "\n");
  // What the step leaves is part of what it is: a manifest step or these declared files.
  h.add(r.manifest ? std::string("outputs listed\n") : "outputs");
  if (!r.manifest)
    for (const auto& o : r.outputs) h.add(" " + o);
  h.add("\n");
  return h.hex();
}

std::optional<fs::path> cacheFolder() {
  if (const char* v = std::getenv("ORVANTA_CONTENT_CACHE"); v && *v) {
    if (std::string(v) == "off") return std::nullopt;
    return fs::path(v);
  }
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return fs::path(x) / "orvanta-content";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".cache" / "orvanta-content";
  return std::nullopt;
}

bool restore(const fs::path& cache, const std::string& key, const Request& r, std::string* why) {
  const fs::path entry = entryOf(cache, key);
  std::error_code ec;
  if (!fs::is_directory(entry, ec)) {
    if (why) *why = "no entry";
    return false;
  }
  const auto index = readIndex(entry / "index");
  bool whole = bool(index);
  if (whole && !r.manifest) {
    std::set<std::string> want(r.outputs.begin(), r.outputs.end()), have;
    for (const auto& s : *index) have.insert(s.key);
    whole = want == have;
  }
  if (whole) {
    for (const auto& s : *index) {
      const fs::path f = entry / "files" / s.key;
      if (fs::file_size(f, ec) != s.size || ec || sha256::ofFile(f) != s.hash) {
        whole = false;
        break;
      }
    }
  }
  if (!whole) {
    if (why) *why = "damaged entry " + entry.string() + " removed";
    discard(cache, entry);
    return false;
  }
  // Last use is the index's time: pruning keeps the entries builds still take.
  fs::last_write_time(entry / "index", fs::file_time_type::clock::now(), ec);
  std::vector<std::string> keys;
  for (const auto& s : *index) {
    copyInto(entry / "files" / s.key, r.folder / s.key);
    keys.push_back(s.key);
  }
  if (r.manifest) {
    content_manifest::removeStale(r.folder, content_manifest::read(*r.manifest), keys);
    content_manifest::write(*r.manifest, keys);
  }
  return true;
}

void store(const fs::path& cache, const std::string& key, const Request& r) {
  const fs::path entry = entryOf(cache, key);
  std::error_code ec;
  if (fs::is_directory(entry, ec)) return;  // stored meanwhile by another build
  const std::vector<std::string> keys = outputKeys(r);
  if (keys.empty()) throw std::runtime_error("the step made nothing");
  const fs::path work = scratch(cache, key);
  try {
    std::string index;
    for (const auto& k : keys) {
      const fs::path from = r.folder / k;
      const fs::path to = work / "files" / k;
      fs::create_directories(to.parent_path());
      fs::copy_file(from, to);
      index += sha256::ofFile(to) + " " + std::to_string(fs::file_size(to)) + " " + k + "\n";
    }
    content_manifest::writeAtomically(work / "index", index);
    fs::create_directories(entry.parent_path());
    fs::rename(work, entry, ec);
    if (ec) fs::remove_all(work, ec);  // another build stored the same entry first
  } catch (...) {
    fs::remove_all(work, ec);
    throw;
  }
}

void prune(const fs::path& cache, uintmax_t maxBytes, std::chrono::hours maxAge) {
  struct Entry {
    fs::path path;
    fs::file_time_type used;
    uintmax_t bytes = 0;
  };
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  std::vector<Entry> entries;
  for (const auto& shard : fs::directory_iterator(cache, ec)) {
    const std::string name = shard.path().filename().string();
    if (name == "tmp") {
      for (const auto& left : fs::directory_iterator(shard.path(), ec)) {
        std::error_code e;
        const auto t = fs::last_write_time(left.path(), e);
        if (!e && now - t > std::chrono::hours(24)) fs::remove_all(left.path(), e);
      }
      continue;
    }
    if (name.size() != 2 || !shard.is_directory(ec)) continue;
    for (const auto& item : fs::directory_iterator(shard.path(), ec)) {
      Entry e{item.path(), {}, 0};
      std::error_code err;
      e.used = fs::last_write_time(item.path() / "index", err);
      if (err) e.used = fs::last_write_time(item.path(), err);
      if (err) continue;
      for (const auto& f : fs::recursive_directory_iterator(item.path(), err))
        if (f.is_regular_file(err)) e.bytes += f.file_size(err);
      entries.push_back(std::move(e));
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used > b.used; });
  uintmax_t kept = 0;
  for (const auto& e : entries) {
    if (now - e.used > maxAge || kept + e.bytes > maxBytes) {
      discard(cache, e.path);
      continue;
    }
    kept += e.bytes;
  }
}

namespace {

// Prunes after a store, at most once an hour (the mark's time says when it last ran).
void pruneNowAndThen(const fs::path& cache) {
  const fs::path mark = cache / "pruned";
  std::error_code ec;
  const auto last = fs::last_write_time(mark, ec);
  if (!ec && fs::file_time_type::clock::now() - last < std::chrono::hours(1)) return;
  content_manifest::writeAtomically(mark, "");
  uintmax_t maxMb = 4096;
  if (const char* v = std::getenv("ORVANTA_CONTENT_CACHE_MAX_MB"); v && *v) maxMb = std::strtoull(v, nullptr, 10);
  prune(cache, maxMb * 1024 * 1024, std::chrono::hours(24 * 30));
}

}  // namespace

int run(const Request& r, const std::vector<std::vector<std::string>>& commands) {
  const std::optional<fs::path> cache = cacheFolder();
  std::string key;
  if (cache) {
    try {
      key = keyOf(r);
      std::string why;
      if (restore(*cache, key, r, &why)) return 0;
      if (why != "no entry") std::fprintf(stderr, "orvanta_content_cache: %s\n", why.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvanta_content_cache: not using the cache: %s\n", e.what());
      key.clear();
    }
  }
  for (const auto& c : commands) {
    const int status = runCommand(c);
    if (status != 0) return status;
  }
  if (cache && !key.empty()) {
    try {
      store(*cache, key, r);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvanta_content_cache: not stored: %s\n", e.what());
    }
    try {
      pruneNowAndThen(*cache);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvanta_content_cache: not pruned: %s\n", e.what());
    }
  }
  return 0;
}

}  // namespace orvanta::content_cache
