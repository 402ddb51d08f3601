/*
 * Builds small folder trees in a temporary directory, packs them with writePak and checks the
 * resulting bytes. The pack is decoded by a reader written here, so a mistake in the writer cannot
 * be hidden by the same mistake in a shared reader. Its layout is the four letters OPAK, a
 * four-byte index length, a JSON index of offsets and lengths, and then the file data. One
 * parameterised test covers the round trip for several trees, and the tests after it cover an
 * empty folder, repeated packing, a pack inside its own source folder and a missing folder.
 */
#include "tools/pak_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace orvanta::pak_tool {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // key -> bytes

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The pack as a reader sees it, parsed by hand from the bytes.
struct ParsedPak {
  std::string indexText;
  nlohmann::ordered_json index;
  std::string data;
};

ParsedPak parse(const std::string& bytes) {
  ParsedPak p;
  EXPECT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), "OPAK");
  uint32_t len = 0;
  // The length is little-endian: bytes 2C 01 00 00 give 44 + 256 = 300. The cast to uint8_t keeps
  // bytes from 80 up from being sign-extended where char is signed.
  for (int i = 0; i < 4; ++i) len |= uint32_t(uint8_t(bytes[4 + i])) << (8 * i);
  EXPECT_LE(8 + uint64_t(len), bytes.size());
  p.indexText = bytes.substr(8, len);
  p.index = nlohmann::ordered_json::parse(p.indexText);
  // Offsets in the index count from here, the first byte after the index, not from the start of
  // the file.
  p.data = bytes.substr(8 + len);
  return p;
}

class PakWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-pak-XXXXXX";
    // mkdtemp fills in the X characters in place, so the template must be a writable array. Each
    // test gets a folder of its own.
    root = mkdtemp(tmpl);
    in = root / "in";
    fs::create_directories(in);
    // The parent folder "out" is not created here, so writePak has to make it.
    out = root / "out" / "assets.pak";
  }
  void TearDown() override { fs::remove_all(root); }
  void put(const std::string& key, const std::string& bytes) {
    fs::path p = in / fs::path(key);
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before writePak reads them.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path root, in, out;
};

struct RoundTripCase {
  const char* name;
  Files files;
};

class PakRoundTrip : public PakWriterTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PakRoundTrip, EveryFileReadsBackAtItsOffset) {
  const Files& files = GetParam().files;
  // Written in reverse key order so the pack's order cannot come from creation order.
  for (auto it = files.rbegin(); it != files.rend(); ++it) put(it->first, it->second);

  EXPECT_EQ(writePak(in, out), files.size());
  ParsedPak p = parse(readAll(out));

  ASSERT_TRUE(p.index.is_object());
  std::vector<std::string> keys;
  uint64_t expectedOffset = 0;
  // The ordered index yields keys as they stand in the file, which lets the loop check offsets in
  // sequence and the key order afterwards.
  for (auto& [key, entry] : p.index.items()) {
    keys.push_back(key);
    EXPECT_EQ(key.find('\\'), std::string::npos) << key;
    ASSERT_TRUE(files.count(key)) << "unexpected key " << key;
    ASSERT_TRUE(entry.is_array() && entry.size() == 2) << key;
    uint64_t off = entry[0].get<uint64_t>(), len = entry[1].get<uint64_t>();
    EXPECT_EQ(off, expectedOffset) << key;  // packed back to back, nothing lost between
    ASSERT_LE(off + len, p.data.size()) << key;
    EXPECT_EQ(p.data.substr(off, len), files.at(key)) << key;
    expectedOffset = off + len;
  }
  // No bytes may follow the last file. With empty.bin, nul.bin and z.bin of 0, 3 and 1 bytes, the
  // offsets are 0, 0 and 3 and the data ends at 4.
  EXPECT_EQ(expectedOffset, p.data.size());
  std::vector<std::string> wanted;
  for (auto& [k, v] : files) wanted.push_back(k);  // std::map: bytewise sorted
  EXPECT_EQ(keys, wanted);
  EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

// Since 131 is odd, each run of 256 bytes holds every byte value once, starting 7, 138, 13.
// Newlines, NULs and high bytes are thus all covered.
std::string binaryBytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 131 + 7) % 256);
  return s;
}

// The case names become part of the test names, so they must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PakRoundTrip,
    ::testing::Values(
        RoundTripCase{"one_file", {{"a.txt", "hello"}}},
        RoundTripCase{"nested_and_sorted",
                      {{"assets/images/start.png", binaryBytes(300)},
                       {"assets/images/btn1.png", "b1"},
                       {"assets/levels/level_01.json", "{\"a\":1}"},
                       {"assets/sounds/music_menu.mp3", binaryBytes(77)},
                       {"assets/Z_upper.txt", "upper sorts before lower"},
                       {"top.txt", "top"}}},
        RoundTripCase{"empty_file_and_nul_bytes",
                      {{"empty.bin", ""}, {"nul.bin", std::string("\0\xff\0", 3)}, {"z.bin", "z"}}},
        RoundTripCase{"cyrillic_name", {{"assets/тексты/свиток.txt", "Орванта"}}},
        RoundTripCase{"larger_than_copy_buffer", {{"big.bin", binaryBytes(200000)}, {"small.bin", "s"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PakWriterTest, EmptyFolderGivesEmptyIndex) {
  EXPECT_EQ(writePak(in, out), 0u);
  std::string bytes = readAll(out);
  // Four bytes of OPAK, four of length and the two of "{}" make 10.
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 4), "OPAK");
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(bytes.substr(8), "{}");
}

// Packing the same files again must give identical bytes, so nothing that varies between runs may
// enter the pack.
TEST_F(PakWriterTest, SamePackTwiceAndOldPackReplaced) {
  put("b/x.bin", binaryBytes(1000));
  put("a.txt", "a");
  fs::create_directories(out.parent_path());
  std::ofstream(out, std::ios::binary) << "an older, longer pack that must disappear completely";
  writePak(in, out);
  std::string first = readAll(out);
  writePak(in, out);
  EXPECT_EQ(readAll(out), first);
  EXPECT_EQ(parse(first).index.size(), 2u);
}

TEST_F(PakWriterTest, PackInsideItsOwnFolderDoesNotPackItself) {
  put("a.txt", "a");
  fs::path inner = in / "assets.pak";
  writePak(in, inner);
  // This second call is the one that matters: the folder now holds assets.pak, and the index must
  // still list a.txt alone.
  writePak(in, inner);  // the first pack now lies in the folder
  ParsedPak p = parse(readAll(inner));
  EXPECT_EQ(p.index.size(), 1u);
  EXPECT_TRUE(p.index.contains("a.txt"));
}

// A failed call must leave neither a pack nor its temporary file behind.
TEST_F(PakWriterTest, MissingFolderFailsWithoutOutput) {
  EXPECT_THROW(writePak(root / "nope", out), std::runtime_error);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

}  // namespace
}  // namespace orvanta::pak_tool
