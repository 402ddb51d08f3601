/*
 * Tests reading assets from a pack file, with a folder of built-in files as the fallback. Each
 * test builds a pack from an index and a data string, opens it through the fixture and loads keys
 * from it. A load serves the pack's bytes when the index entry, the file's length and the content
 * hold up; otherwise it serves the built-in copy, or throws AssetNotFound when there is none. The
 * tests damage one of these at a time, some by cutting or rewriting the file after it was opened.
 */
#include "app/data/pak_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/log.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace stdfs = std::filesystem;

// Layout: the four letters, the index length in four bytes, the index as JSON, then the data.
std::string pakBytes(const std::string& index, const std::string& data) {
  const auto n = static_cast<uint32_t>(index.size());
  std::string out = "OPAK";
  // Lowest byte first: an index of 300 bytes (0x12C) is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + index + data;
}

// An existing file is emptied first, so a shorter pack leaves no tail of the longer one before it.
void writeFile(const stdfs::path& path, const std::string& bytes) {
  stdfs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The count includes the descriptor that listing the folder itself opens, so only the difference
// between two counts means something.
int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : stdfs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// A pack in a temporary folder whose "builtin" folder serves as the built-in assets.
class PakBundleTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/orvanta-pak-XXXXXX";
    root = mkdtemp(tmpl);
    engine::BuiltinAssets::setInstanceRoot((root / "builtin").string());
  }
  void TearDown() override {
    LoopTest::TearDown();
    engine::BuiltinAssets::setInstanceRoot("");
    stdfs::remove_all(root);
  }
  void builtin(const std::string& key, const std::string& bytes) { writeFile(root / "builtin" / key, bytes); }
  // Every call rewrites the same assets.pak, so a bundle from an earlier call no longer matches
  // its file. The path is kept for tests that cut or replace the file afterwards.
  std::shared_ptr<PakBundle> openPak(const std::string& index, const std::string& data) {
    path = (root / "assets.pak").string();
    writeFile(path, pakBytes(index, data));
    return await(PakBundle::open(path));
  }
  static std::string text(const engine::Bytes& b) { return std::string(b.begin(), b.end()); }
  std::string loadText(PakBundle& pak, const std::string& key) { return text(await(pak.load(key))); }

  stdfs::path root;
  std::string path;
};

TEST_F(PakBundleTest, ReadsHeaderAndIndex) {
  // An entry is [offset, length] counted from the start of the data, so [3,2] of "abcde" is "de".
  // Further elements, such as "extra" here, are ignored.
  const std::string index = R"({"a.txt":[0,3],"b.txt":[3,2,"extra"]})";
  auto pak = openPak(index, "abcde");
  EXPECT_EQ(pak->path, path);
  EXPECT_EQ(pak->dataOffset, 8 + static_cast<int64_t>(index.size()));
  EXPECT_EQ(pak->assetCount(), 2);
  EXPECT_EQ(loadText(*pak, "a.txt"), "abc");
  EXPECT_EQ(loadText(*pak, "b.txt"), "de");
}

TEST_F(PakBundleTest, PackWinsOverBuiltinAndMissingKeysComeFromBuiltin) {
  builtin("assets/levels/level1.json", "\"from builtin\"");
  builtin("assets/levels/level2.json", "\"only builtin\"");
  auto pak = openPak(R"({"assets/levels/level1.json":[0,11]})", "\"from pack\"");
  EXPECT_EQ(loadText(*pak, "assets/levels/level1.json"), "\"from pack\"");
  EXPECT_EQ(await(pak->loadString("assets/levels/level1.json")), "\"from pack\"");
  EXPECT_EQ(loadText(*pak, "assets/levels/level2.json"), "\"only builtin\"");
  EXPECT_THROW(await(pak->load("assets/levels/level3.json")), engine::AssetNotFound);
  // A key the pack does not list is an ordinary case, so falling back for it logs nothing.
  EXPECT_TRUE(lines.empty());
}

TEST_F(PakBundleTest, UnsafeKeysNeverReadThePack) {
  // Both entries lie within the six data bytes, so only the form of the key can be the reason for
  // refusing them.
  auto pak = openPak(R"({"../secret":[0,6],"/etc/passwd":[0,6]})", "secret");
  EXPECT_THROW(await(pak->load("../secret")), engine::AssetNotFound);
  EXPECT_THROW(await(pak->load("/etc/passwd")), engine::AssetNotFound);
}

// A bad entry of an intact index serves the built-in copy, or fails its own key when there is none.
TEST_F(PakBundleTest, ABadIndexEntryFallsBackToTheBuiltinCopy) {
  struct Case {
    const char* entry;
  };
  // The data area is 4 bytes, so [2,3] would end at 5. The two huge offsets are the largest signed
  // and unsigned 64-bit values: adding the length 1 to the first would overflow, and the second
  // does not fit a signed offset at all.
  const Case cases[] = {
      {"[0,-1]"},        // negative length is not an empty asset
      {"[-1,2]"},        // before the data area
      {"[2,3]"},         // runs past the end of the data area
      {"[5,1]"},         // starts at the end
      {"[9223372036854775807,1]"},
      {"[18446744073709551615,1]"},
      {"[\"0\",1]"},
      {"[0.5,1]"},
      {"[0,null]"},
      {"[0]"},
      {"[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    stdfs::remove_all(root / "builtin");
    auto pak = openPak(std::string(R"({"good":[0,4],"bad":)") + c.entry + "}", "good");
    EXPECT_THROW(await(pak->load("bad")), engine::AssetNotFound);
    // The copy appears after the failed load and the same bundle must find it, so a failure is not
    // remembered for the key.
    builtin("bad", "built-in copy");
    EXPECT_EQ(loadText(*pak, "bad"), "built-in copy");
    EXPECT_EQ(loadText(*pak, "good"), "good");
  }
}

TEST_F(PakBundleTest, AnEmptyAssetAtTheEndLoads) {
  // Offset 4 equals the data size, which is in range only because the length is 0: 4+0 does not
  // pass 4.
  auto pak = openPak(R"({"empty":[4,0]})", "data");
  EXPECT_EQ(loadText(*pak, "empty"), "");
}

// Cut short while open or before it was opened, the pack names the cut asset in the log, once
// however often it is asked for, and serves the built-in copy.
TEST_F(PakBundleTest, AShortenedPackNamesTheTruncatedAssetOnceAndServesTheBuiltinCopy) {
  for (bool cutBeforeOpening : {false, true}) {
    SCOPED_TRACE(cutBeforeOpening);
    // The record of lines already printed outlives a bundle, so without this the second round
    // would log nothing.
    engine::resetDebugPrintOnceForTests();
    lines.clear();
    stdfs::remove_all(root / "builtin");
    auto pak = openPak(R"({"big":[0,10],"small":[0,2]})", "0123456789");
    // Six of the ten data bytes remain: "big" [0,10] is now cut, while "small" [0,2] is still
    // whole.
    stdfs::resize_file(path, stdfs::file_size(path) - 4);
    if (cutBeforeOpening) pak = await(PakBundle::open(path));
    EXPECT_THROW(await(pak->load("big")), engine::AssetNotFound);
    EXPECT_EQ(lines, std::vector<std::string>{"Обрезанный ассет в pak: big — читаю из data/builtin"});
    builtin("big", "whole");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loadText(*pak, "big"), "whole");
    EXPECT_EQ(loadText(*pak, "small"), "01");
    // Five loads, four of them of the cut asset, still leave the single line from the first.
    EXPECT_EQ(lines.size(), 1u);
  }
}

// Bytes in range that are not what their key says (zeroed, cut, another asset's bytes) are damage
// too: the built-in copy is served instead.
TEST_F(PakBundleTest, DamagedPicturesAndDataFallBackToTheBuiltinCopy) {
  const std::string png = text(engine::encodePng(*engine::solidImage(2, 2, engine::Color(0xFF00FF00), "p")));
  // Two MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes each) behind an ID3v2 tag.
  std::string frame = std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
  // The last byte of the 10-byte tag header gives a body of 2 bytes, the "ab", and the first frame
  // starts right after it. The explicit length keeps the zero bytes, at which a plain literal
  // would end.
  const std::string mp3 = std::string("ID3\x04\0\0\0\0\0\x02", 10) + "ab" + frame + frame;
  struct Case {
    const char* key;
    std::string packed;
  };
  // The 12 bytes cut from the picture are its closing IEND chunk, and the first 20 bytes kept in
  // the fourth case still carry a valid signature. Cutting 100 bytes from the sound leaves its
  // second frame at 317 of 417, and bytes after the last frame count as damage as well.
  const std::vector<Case> cases = {
      {"a.png", std::string(png.size(), '\0')},
      {"a.png", png.substr(0, png.size() - 12)},
      {"a.png", "{\"json\": 1}"},
      {"a.png", png.substr(0, 20) + std::string(png.size() - 20, 'x')},
      {"a.json", std::string(16, '\0')},
      {"a.json", png},
      {"a.json", "{\"cut\": [1, 2"},
      {"a.mp3", std::string(mp3.size(), '\0')},
      {"a.mp3", png},
      {"a.mp3", mp3.substr(0, mp3.size() - 100)},
      {"a.mp3", mp3 + "trailing bytes"},
      {"a.mp3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.packed.size()));
    stdfs::remove_all(root / "builtin");
    builtin(c.key, "built-in copy");
    // The entry's length is that of the packed bytes, so the range check passes and only the
    // content can cause the fallback.
    auto pak = openPak(std::string(R"({")") + c.key + R"(":[0,)" + std::to_string(c.packed.size()) + "]}", c.packed);
    EXPECT_EQ(loadText(*pak, c.key), "built-in copy");
  }
  // Whole data of the right kind is the pack's.
  for (const auto& [key, packed] :
       {std::pair<std::string, std::string>{"a.png", png}, {"a.json", "[1, {}]"}, {"a.mp3", mp3}}) {
    // The last case's built-in a.mp3 is still in the folder, so for that key the result also shows
    // that a sound pack entry wins.
    auto pak = openPak(R"({")" + key + R"(":[0,)" + std::to_string(packed.size()) + "]}", packed);
    EXPECT_EQ(loadText(*pak, key), packed);
  }
}

TEST_F(PakBundleTest, OverlappingLoadsKeepTheirOwnPositions) {
  std::string index = "{", data;
  for (int i = 0; i < 20; ++i) {
    // Each body has its own letter and length (k0 at 0 for 1000 bytes, k1 at 1000 for 1001, k2 at
    // 2001), so bytes read from a wrong position show up.
    std::string body(1000 + i, static_cast<char>('a' + i));
    index += (i ? "," : "") + ("\"k" + std::to_string(i) + "\":[" + std::to_string(data.size()) + "," +
                               std::to_string(body.size()) + "]");
    data += body;
  }
  auto pak = openPak(index + "}", data);
  std::vector<engine::Task<engine::Bytes>> loads;
  // All the tasks are made before the first is awaited, so the loads can overlap.
  for (int i = 0; i < 20; ++i) loads.push_back(pak->load("k" + std::to_string(i)));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(text(await(std::move(loads[i]))), std::string(1000 + i, static_cast<char>('a' + i)));
}

TEST_F(PakBundleTest, NoHandleStaysOpenAfterFailures) {
  const int before = openDescriptors();
  // This bundle is still alive at the final count, so an open pack may not hold a descriptor
  // between loads either.
  auto pak = openPak(R"({"bad":[0,-1],"cut":[0,4]})", "abcd");
  stdfs::resize_file(path, stdfs::file_size(path) - 2);
  EXPECT_ANY_THROW(await(pak->load("bad")));
  EXPECT_ANY_THROW(await(pak->load("cut")));
  // Long enough for a header but with the wrong letters; the next pack has a proper header and an
  // index that is not JSON, so opening fails at two different stages.
  writeFile(path, "OPAX1234");
  EXPECT_ANY_THROW(await(PakBundle::open(path)));
  writeFile(path, pakBytes("{oops", ""));
  EXPECT_ANY_THROW(await(PakBundle::open(path)));
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace orvanta
