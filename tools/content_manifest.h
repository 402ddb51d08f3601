// Manifests of generated content: the list of files one content step made below the built-in
// folder, one "/"-separated relative path a line, sorted. A step's next run removes the files of
// its previous manifest it did not make again, so a renamed picture's old file does not linger.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::content_manifest {

// A path that stays below the folder it is relative to: not empty, not absolute, no "." or ".."
// segment, no empty segment, no backslash.
bool safeKey(std::string_view key);

// The keys of a manifest; none when the file does not exist. Throws on an unsafe key.
std::vector<std::string> read(const std::filesystem::path& manifest);

// Writes the keys (sorted, without repeats) through a temporary file renamed into place.
void write(const std::filesystem::path& manifest, std::vector<std::string> keys);

// Removes below `folder` the keys of `before` that are not in `now`; returns them.
std::vector<std::string> removeStale(const std::filesystem::path& folder, const std::vector<std::string>& before,
                                     const std::vector<std::string>& now);

// Writes the bytes to a temporary file beside `path` and renames it over `path` (creating the
// folder), so a reader never sees half a file. Throws std::runtime_error.
void writeAtomically(const std::filesystem::path& path, std::string_view bytes);

// The key of `file` below `folder`; throws when it lies outside.
std::string keyOf(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace orvanta::content_manifest
