// A cache of generated content outside the work tree, so a fresh clone on a machine that built
// before makes nothing again. An entry is keyed by the hash of what decides the content: the
// generator's sources (with every project header they include), its inputs and named salts
// (compiler and library versions, settings). An entry is written to a temporary folder and
// renamed into place, and every file is checked against its stored hash before it is used, so a
// partial or damaged entry is never taken.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::content_cache {

struct Request {
  std::filesystem::path root;                  // the project: sources are named relative to it
  std::vector<std::filesystem::path> sources;  // hashed with the project headers they include
  std::vector<std::filesystem::path> inputs;   // hashed by content, in order
  std::vector<std::string> salts;              // hashed as given
  std::filesystem::path folder;                // the outputs lie below it
  std::optional<std::filesystem::path> manifest;  // the outputs are what the step lists here
  std::vector<std::string> outputs;               // or these keys below the folder
};

// The sources and every file they include with #include "…" that exists below the root or beside
// the including file, each once, sorted.
std::vector<std::filesystem::path> includeClosure(const std::filesystem::path& root,
                                                  const std::vector<std::filesystem::path>& sources);

// The entry's key (64 hex digits). Throws when a source or input cannot be read.
std::string keyOf(const Request& request);

// The cache folder: $ORVANTA_CONTENT_CACHE, else $XDG_CACHE_HOME/orvanta-content, else
// ~/.cache/orvanta-content; none when ORVANTA_CONTENT_CACHE is "off" or no home is known.
std::optional<std::filesystem::path> cacheFolder();

// Copies a whole, undamaged entry's files into the folder (and for a manifest step removes the
// files of its previous manifest not in the entry, then writes the manifest). False, with the
// reason, when there is no usable entry; a damaged entry is removed.
bool restore(const std::filesystem::path& cache, const std::string& key, const Request& request, std::string* why);

// Stores the step's outputs as the key's entry. Throws on failure (the outputs stay as they are).
void store(const std::filesystem::path& cache, const std::string& key, const Request& request);

// Keeps the cache within bounds: entries unused for longer than maxAge go, then the least recently
// used until the rest fits in maxBytes. A restore marks its entry used. Left-over scratch folders of
// builds killed mid-store go once they are a day old.
void prune(const std::filesystem::path& cache, uintmax_t maxBytes, std::chrono::hours maxAge);

// Restores the entry or runs the commands one after another (stopping at the first that fails)
// and stores their outputs. A cache that cannot be used or written only costs time. After a store,
// at most once an hour, the cache is pruned to $ORVANTA_CONTENT_CACHE_MAX_MB (default 4096) and 30
// days. Returns the exit status of the step.
int run(const Request& request, const std::vector<std::vector<std::string>>& commands);

}  // namespace orvanta::content_cache
