// orvanta_merge_catalog <out.json> <part.json>...: joins the parts of the objects catalogue (each an
// object of groups, "players", "enemies", …, each a list of entries) into the one catalogue the game
// reads: the groups in the order they first appear, each group's entries in the parts' order. An id
// given twice, or a group that is not a list, fails with both places named. One part is copied as
// it is.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/content_manifest.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string merge(int count, char** parts) {
  if (count == 1) return readAll(parts[0]);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  std::map<std::string, std::string> where;  // id -> part
  for (int i = 0; i < count; ++i) {
    const std::string part = parts[i];
    nlohmann::ordered_json doc;
    try {
      doc = nlohmann::ordered_json::parse(readAll(part));
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(part + ": " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(part + ": not an object of groups");
    for (auto& [group, entries] : doc.items()) {
      if (!entries.is_array()) throw std::runtime_error(part + ": group \"" + group + "\" is not a list");
      auto& into = out[group];
      if (into.is_null()) into = nlohmann::ordered_json::array();
      for (auto& entry : entries) {
        if (entry.is_object() && entry.contains("id") && entry.at("id").is_string()) {
          const std::string id = entry.at("id").get<std::string>();
          auto [it, fresh] = where.emplace(id, part);
          if (!fresh) throw std::runtime_error("\"" + id + "\" is in both " + it->second + " and " + part);
        }
        into.push_back(entry);
      }
    }
  }
  return out.dump(2) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <out.json> <part.json>...\n", argv[0]);
    return 2;
  }
  try {
    orvanta::content_manifest::writeAtomically(argv[1], merge(argc - 2, argv + 2));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_merge_catalog: %s\n", e.what());
    return 1;
  }
  return 0;
}
