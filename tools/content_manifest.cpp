#include "tools/content_manifest.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace orvanta::content_manifest {

namespace fs = std::filesystem;

bool safeKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
  if (key.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (true) {
    size_t end = key.find('/', start);
    std::string_view seg = key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::vector<std::string> read(const fs::path& manifest) {
  std::vector<std::string> keys;
  std::ifstream in(manifest, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (fs::exists(manifest, ec)) throw std::runtime_error("cannot read " + manifest.string());
    return keys;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!safeKey(line)) throw std::runtime_error(manifest.string() + ": not a path below the folder: " + line);
    keys.push_back(line);
  }
  return keys;
}

void writeAtomically(const fs::path& path, std::string_view bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  fs::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid());
  try {
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
      out.write(bytes.data(), std::streamsize(bytes.size()));
      out.flush();
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
  } catch (...) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw;
  }
}

void write(const fs::path& manifest, std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::string text;
  for (const auto& k : keys) {
    if (!safeKey(k)) throw std::runtime_error("not a path below the folder: " + k);
    text += k;
    text += '\n';
  }
  writeAtomically(manifest, text);
}

std::vector<std::string> removeStale(const fs::path& folder, const std::vector<std::string>& before,
                                     const std::vector<std::string>& now) {
  const std::set<std::string> kept(now.begin(), now.end());
  std::vector<std::string> removed;
  for (const auto& key : before) {
    if (kept.count(key) || !safeKey(key)) continue;
    std::error_code ec;
    if (fs::remove(folder / key, ec)) removed.push_back(key);
  }
  return removed;
}

std::string keyOf(const fs::path& folder, const fs::path& file) {
  const fs::path base = fs::absolute(folder).lexically_normal();
  const fs::path abs = fs::absolute(file).lexically_normal();
  const std::string key = abs.lexically_relative(base).generic_string();
  if (!safeKey(key)) throw std::runtime_error(file.string() + " is not below " + folder.string());
  return key;
}

}  // namespace orvanta::content_manifest
