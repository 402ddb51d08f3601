// orvanta_content_cache <options> -- <command> [<args>] [--then <command> [<args>]]...
// Takes a content step's outputs from the content cache, or runs the step's commands and stores
// what they made (tools/content_cache.h). Options:
//   --root <folder>      the project; sources are named relative to it in the key
//   --source <file>      a generator source, hashed with the project headers it includes
//   --input <file>       an input, hashed by content
//   --salt <text>        anything else the content depends on (versions, settings)
//   --folder <folder>    the folder the outputs lie below (the built-in folder)
//   --manifest <file>    the outputs are what the step lists in this manifest
//   --output <key>       or a declared output below the folder (repeatable)
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "tools/content_cache.h"

int main(int argc, char** argv) {
  using orvanta::content_cache::Request;
  Request r;
  std::vector<std::vector<std::string>> commands;
  int i = 1;
  auto usage = [&] {
    std::fprintf(stderr, "usage: %s [--root D] [--source F]... [--input F]... [--salt S]... --folder D "
                         "(--manifest F | --output K...) -- command [args] [--then command [args]]...\n", argv[0]);
    return 2;
  };
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) return usage();
    const std::string opt = argv[i], value = argv[i + 1];
    if (opt == "--root") r.root = value;
    else if (opt == "--source") r.sources.emplace_back(value);
    else if (opt == "--input") r.inputs.emplace_back(value);
    else if (opt == "--salt") r.salts.push_back(value);
    else if (opt == "--folder") r.folder = value;
    else if (opt == "--manifest") r.manifest = value;
    else if (opt == "--output") r.outputs.push_back(value);
    else return usage();
  }
  if (i >= argc || r.folder.empty() || (r.manifest.has_value() == !r.outputs.empty())) return usage();
  commands.emplace_back();
  for (++i; i < argc; ++i) {
    if (std::strcmp(argv[i], "--then") == 0) commands.emplace_back();
    else commands.back().push_back(argv[i]);
  }
  for (const auto& c : commands)
    if (c.empty()) return usage();
  try {
    return orvanta::content_cache::run(r, commands);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_content_cache: %s\n", e.what());
    return 1;
  }
}
