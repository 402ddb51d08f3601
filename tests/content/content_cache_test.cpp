// The content cache: a step whose key is stored is not run again and leaves exactly what the run
// left; the key follows every source (and the project headers it includes), input and salt; a
// damaged or partial entry is never used; a cache that cannot be written only costs time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tools/content_cache.h"
#include "tools/content_manifest.h"
#include "tools/sha256.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using content_cache::Request;

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(Sha256, KnownDigests) {
  const struct {
    std::string in;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(sha256::of(c.in), c.digest) << c.in.size();
}

class ContentCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-cache-XXXXXX";
    root = mkdtemp(tmpl);
    cache = root / "cache";
    setenv("ORVANTA_CONTENT_CACHE", cache.c_str(), 1);
    write(root / "src/gen.cpp", "#include \"src/kit.h\"\n#include <vector>\nint main() {}\n");
    write(root / "src/kit.h", "#include \"palette.h\"\n");
    write(root / "src/palette.h", "// red\n");
    write(root / "in/spec.json", "{}");
    request.root = root;
    request.sources = {root / "src/gen.cpp"};
    request.inputs = {root / "in/spec.json"};
    request.salts = {"compiler 1"};
    request.folder = root / "out";
    request.manifest = root / "manifests/set.txt";
  }
  void TearDown() override {
    unsetenv("ORVANTA_CONTENT_CACHE");
    fs::remove_all(root);
  }
  // A step that writes the given files below the folder and lists them, counting its runs.
  std::vector<std::string> step(const std::vector<std::string>& keys) {
    std::string script = "echo run >> '" + (root / "runs").string() + "'";
    std::string list;
    for (const auto& k : keys) {
      script += " && mkdir -p \"$(dirname '" + (request.folder / k).string() + "')\" && echo " + k + " > '" +
                (request.folder / k).string() + "'";
      list += k + "\n";
    }
    script += " && mkdir -p '" + request.manifest->parent_path().string() + "' && printf '" + list + "' > '" +
              request.manifest->string() + "'";
    return {"sh", "-c", script};
  }
  int runs() {
    const std::string s = readAll(root / "runs");
    return int(std::count(s.begin(), s.end(), '\n'));
  }
  fs::path root, cache;
  Request request;
};

TEST_F(ContentCacheTest, AStoredStepIsTakenFromTheCacheExactly) {
  ASSERT_EQ(content_cache::run(request, {step({"a.png", "sub/b.png"})}), 0);
  EXPECT_EQ(runs(), 1);
  // A fresh clone: nothing below the folder, no manifest.
  fs::remove_all(request.folder);
  fs::remove_all(request.manifest->parent_path());
  ASSERT_EQ(content_cache::run(request, {step({"a.png", "sub/b.png"})}), 0);
  EXPECT_EQ(runs(), 1);
  EXPECT_EQ(readAll(request.folder / "a.png"), "a.png\n");
  EXPECT_EQ(readAll(request.folder / "sub/b.png"), "sub/b.png\n");
  EXPECT_EQ(content_manifest::read(*request.manifest), (std::vector<std::string>{"a.png", "sub/b.png"}));
}

TEST_F(ContentCacheTest, TheKeyFollowsSourcesIncludedHeadersInputsAndSalts) {
  const std::string key = content_cache::keyOf(request);
  EXPECT_EQ(content_cache::keyOf(request), key);
  const struct {
    const char* what;
    std::function<void(Request&)> change;
  } changes[] = {
      {"an included header's header", [&](Request&) { write(root / "src/palette.h", "// blue\n"); }},
      {"an input", [&](Request&) { write(root / "in/spec.json", "{\"a\": 1}"); }},
      {"a salt", [](Request& r) { r.salts = {"compiler 2"}; }},
      {"declared outputs instead of a manifest", [](Request& r) {
         r.manifest.reset();
         r.outputs = {"a.png"};
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Request r = request;
    c.change(r);
    EXPECT_NE(content_cache::keyOf(r), key);
    write(root / "src/palette.h", "// red\n");
    write(root / "in/spec.json", "{}");
  }
  // The same sources in another clone (another folder) give the same key.
  const fs::path clone = root / "clone";
  for (const char* f : {"src/gen.cpp", "src/kit.h", "src/palette.h", "in/spec.json"}) write(clone / f, readAll(root / f));
  Request there = request;
  there.root = clone;
  there.sources = {clone / "src/gen.cpp"};
  there.inputs = {clone / "in/spec.json"};
  EXPECT_EQ(content_cache::keyOf(there), key);
}

TEST_F(ContentCacheTest, ADamagedOrPartialEntryIsNeverUsed) {
  ASSERT_EQ(content_cache::run(request, {step({"a.png", "b.png"})}), 0);
  const std::string key = content_cache::keyOf(request);
  const fs::path entry = cache / key.substr(0, 2) / key;
  ASSERT_TRUE(fs::is_regular_file(entry / "files/a.png"));
  const struct {
    const char* what;
    std::function<void()> damage;
  } damages[] = {
      {"a file's bytes changed", [&] { write(entry / "files/a.png", "A.png\n"); }},
      {"a file cut short", [&] { write(entry / "files/b.png", "b"); }},
      {"a file missing", [&] { fs::remove(entry / "files/a.png"); }},
      {"no index", [&] { fs::remove(entry / "index"); }},
      {"an index line naming a path outside", [&] { write(entry / "index", "0 0 ../x\n"); }},
  };
  int expectedRuns = 1;
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    d.damage();
    fs::remove_all(request.folder);
    ASSERT_EQ(content_cache::run(request, {step({"a.png", "b.png"})}), 0);
    EXPECT_EQ(runs(), ++expectedRuns);  // made again, and stored whole again
    EXPECT_EQ(readAll(request.folder / "a.png"), "a.png\n");
    EXPECT_EQ(readAll(entry / "files/a.png"), "a.png\n");
  }
  // Half-written entries of an interrupted build stay in the scratch folder, never under a key.
  for (const auto& e : fs::directory_iterator(cache)) {
    if (e.path().filename() != "tmp" && e.path().filename() != "pruned") {
      EXPECT_EQ(e.path().filename().string().size(), 2u) << e.path();
    }
  }
}

TEST_F(ContentCacheTest, AFailedStepIsNotStoredAndACacheThatCannotBeWrittenOnlyCostsTime) {
  auto failing = step({"a.png"});
  failing[2] += " && exit 3";
  EXPECT_EQ(content_cache::run(request, {failing}), 3);
  EXPECT_FALSE(fs::exists(cache / content_cache::keyOf(request).substr(0, 2)));

  write(root / "blocked", "a file where the cache folder should be");
  setenv("ORVANTA_CONTENT_CACHE", (root / "blocked").c_str(), 1);
  EXPECT_EQ(content_cache::run(request, {step({"a.png"})}), 0);
  EXPECT_EQ(readAll(request.folder / "a.png"), "a.png\n");

  setenv("ORVANTA_CONTENT_CACHE", "off", 1);
  EXPECT_FALSE(content_cache::cacheFolder());
}

TEST_F(ContentCacheTest, DeclaredOutputsMustAllBeInTheEntry) {
  request.manifest.reset();
  request.outputs = {"sounds/a.mp3"};
  const std::vector<std::string> make = {"sh", "-c",
                                         "mkdir -p '" + (request.folder / "sounds").string() + "' && echo a > '" +
                                             (request.folder / "sounds/a.mp3").string() + "'"};
  ASSERT_EQ(content_cache::run(request, {make}), 0);
  fs::remove_all(request.folder);
  ASSERT_EQ(content_cache::run(request, {{"false"}}), 0);  // taken from the cache: the step is not run
  EXPECT_EQ(readAll(request.folder / "sounds/a.mp3"), "a\n");
  // A step that did not make its declared output is not stored.
  request.outputs = {"sounds/b.mp3"};
  EXPECT_EQ(content_cache::run(request, {{"true"}}), 0);
  std::string why;
  EXPECT_FALSE(content_cache::restore(cache, content_cache::keyOf(request), request, &why));
}

// The cache stays within bounds: entries unused past the age go, then the least recently used until
// the rest fits; taking an entry from the cache counts as a use.
TEST_F(ContentCacheTest, PruningDropsTheOldAndTheLeastRecentlyUsed) {
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> keys;
  for (const char* salt : {"a", "b", "c", "d"}) {
    request.salts = {salt};
    ASSERT_EQ(content_cache::run(request, {step({std::string(salt) + ".png"})}), 0);
    keys.push_back(content_cache::keyOf(request));
  }
  auto entry = [&](const std::string& key) { return cache / key.substr(0, 2) / key; };
  auto usedAgo = [&](const std::string& key, std::chrono::hours ago) {
    fs::last_write_time(entry(key) / "index", now - ago);
  };
  usedAgo(keys[0], std::chrono::hours(24 * 40));  // past the age
  usedAgo(keys[1], std::chrono::hours(30));       // the oldest of the young
  usedAgo(keys[2], std::chrono::hours(20));
  usedAgo(keys[3], std::chrono::hours(30));
  // Taken from the cache now: the most recent use.
  request.salts = {"d"};
  fs::remove_all(request.folder);
  ASSERT_EQ(content_cache::run(request, {step({"d.png"})}), 0);
  ASSERT_EQ(runs(), 4);

  uintmax_t entryBytes = 0;
  for (const auto& f : fs::recursive_directory_iterator(entry(keys[2])))
    if (f.is_regular_file()) entryBytes += f.file_size();
  content_cache::prune(cache, 2 * entryBytes + 1, std::chrono::hours(24 * 30));
  EXPECT_FALSE(fs::exists(entry(keys[0]))) << "unused past the age";
  EXPECT_FALSE(fs::exists(entry(keys[1]))) << "least recently used beyond the size";
  EXPECT_TRUE(fs::exists(entry(keys[2])));
  EXPECT_TRUE(fs::exists(entry(keys[3])));
}

}  // namespace
}  // namespace orvanta
