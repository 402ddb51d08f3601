#include "tools/pak_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tools/content_manifest.h"

namespace orvanta::pak_tool {

namespace fs = std::filesystem;

namespace {

fs::path normalized(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) return p.lexically_normal();
  return abs.lexically_normal();
}

// Copies exactly `size` bytes of `from` to `to`; a file that changed size meanwhile is an error,
// since its index entry is already written.
void copyExactly(const PakEntry& e, std::ofstream& to) {
  std::ifstream in(e.file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + e.file.string());
  std::array<char, 1 << 16> buf{};
  uint64_t left = e.size;
  while (left > 0) {
    auto want = static_cast<std::streamsize>(std::min<uint64_t>(left, buf.size()));
    in.read(buf.data(), want);
    if (in.gcount() != want) throw std::runtime_error("file changed while packing: " + e.file.string());
    to.write(buf.data(), want);
    left -= static_cast<uint64_t>(want);
  }
  if (in.peek() != std::char_traits<char>::eof())
    throw std::runtime_error("file changed while packing: " + e.file.string());
}

}  // namespace

std::vector<PakEntry> collectFiles(const fs::path& folder, const std::vector<fs::path>& skip) {
  if (!fs::is_directory(folder)) throw std::runtime_error("not a folder: " + folder.string());
  std::vector<fs::path> skipped;
  for (const auto& s : skip) skipped.push_back(normalized(s));
  std::vector<PakEntry> entries;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    fs::path p = it->path();
    if (std::find(skipped.begin(), skipped.end(), normalized(p)) != skipped.end()) continue;
    PakEntry e;
    // generic_string gives "/" separators whatever the platform.
    e.key = p.lexically_relative(folder).generic_string();
    e.file = p;
    e.size = it->file_size();
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(), [](const PakEntry& a, const PakEntry& b) { return a.key < b.key; });
  return entries;
}

std::vector<PakEntry> listedFiles(const fs::path& folder, const std::vector<fs::path>& lists) {
  std::map<std::string, fs::path> owner;  // key -> the list naming it
  for (const auto& list : lists) {
    std::error_code ec;
    if (!fs::is_regular_file(list, ec)) throw std::runtime_error("no list " + list.string());
    for (const auto& key : content_manifest::read(list)) {
      auto [it, fresh] = owner.emplace(key, list);
      if (!fresh && it->second != list)
        throw std::runtime_error(key + " is listed by both " + it->second.string() + " and " + list.string());
    }
  }
  std::vector<PakEntry> entries;
  for (const auto& [key, list] : owner) {
    PakEntry e;
    e.key = key;
    e.file = folder / key;
    std::error_code ec;
    if (!fs::is_regular_file(e.file, ec))
      throw std::runtime_error(key + " (listed by " + list.string() + ") is missing; build that step again");
    e.size = fs::file_size(e.file);
    entries.push_back(std::move(e));
  }
  return entries;  // std::map keeps the keys sorted bytewise
}

size_t writePak(const fs::path& folder, const fs::path& out) {
  fs::path tmp = out;
  tmp += ".tmp";
  return writePakOf(collectFiles(folder, {out, tmp}), out);
}

size_t writePakOf(const std::vector<PakEntry>& entries, const fs::path& out) {
  fs::path tmp = out;
  tmp += ".tmp";

  nlohmann::ordered_json index = nlohmann::ordered_json::object();
  uint64_t offset = 0;
  for (const auto& e : entries) {
    index[e.key] = {offset, e.size};
    offset += e.size;
  }
  std::string text;
  try {
    text = index.dump();
  } catch (const nlohmann::json::exception& ex) {
    throw std::runtime_error(std::string("asset names are not valid UTF-8: ") + ex.what());
  }
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::runtime_error("index too large");
  auto len = static_cast<uint32_t>(text.size());

  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  try {
    {
      std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
      if (!f) throw std::runtime_error("cannot write " + tmp.string());
      const char header[8] = {'O', 'P', 'A', 'K',
                              static_cast<char>(len & 0xFF), static_cast<char>((len >> 8) & 0xFF),
                              static_cast<char>((len >> 16) & 0xFF), static_cast<char>((len >> 24) & 0xFF)};
      f.write(header, sizeof header);
      f.write(text.data(), static_cast<std::streamsize>(text.size()));
      for (const auto& e : entries) copyExactly(e, f);
      f.flush();
      if (!f) throw std::runtime_error("write failed: " + tmp.string());
    }
    fs::rename(tmp, out);
  } catch (...) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw;
  }
  return entries.size();
}

}  // namespace orvanta::pak_tool
