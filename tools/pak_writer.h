// Writes the asset pack: "OPAK", u32 little-endian index length, JSON index, data area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::pak_tool {

struct PakEntry {
  std::string key;              // path relative to the folder, "/"-separated
  std::filesystem::path file;   // where the bytes come from
  uint64_t size = 0;
};

// Every regular file under `folder`, keys sorted bytewise so the pack is deterministic.
// Files whose path is in `skip` (the pack being written, its temporary) are left out.
std::vector<PakEntry> collectFiles(const std::filesystem::path& folder,
                                   const std::vector<std::filesystem::path>& skip = {});

// Packs every file under `folder` into `out`. The pack is written to a temporary file beside
// `out` and renamed over it, so a reader never sees half a pack. Throws std::runtime_error.
// Returns the number of assets packed.
size_t writePak(const std::filesystem::path& folder, const std::filesystem::path& out);

// The files the lists name (each a manifest: one path below `folder` a line), keys sorted. A key
// named by two lists (two steps claiming one file) or a listed file that is missing is an error.
std::vector<PakEntry> listedFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& lists);

// Packs exactly these entries into `out`, as writePak does. Returns their number.
size_t writePakOf(const std::vector<PakEntry>& entries, const std::filesystem::path& out);

}  // namespace orvanta::pak_tool
