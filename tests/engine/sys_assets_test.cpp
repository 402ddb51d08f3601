/*
 * Checks how assets are named, decoded and loaded. Key and UTF-8 checks are plain tables. The
 * other tests build on AssetsTest, which makes a new folder tree for each test, and load either
 * from that tree or from memory. A load returns a task, and await turns it into a value or an
 * exception, so a test can look at a task before its result is there. Text results are cached by
 * key while byte results are not, and several tests change the content between two loads to tell
 * the two apart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets.h"
#include "engine/platform.h"
#include "tests/support/fixtures.h"

namespace orvanta::engine {
namespace {

namespace stdfs = std::filesystem;

TEST(AssetKeys, SafeKeys) {
  struct Case {
    std::string key;
    bool safe;
  };
  for (const Case& c : {
           // Two dots are refused only as a whole segment: a/b..c/..d passes, but assets/.. fails
           // even though it would lead no higher than the root. Empty segments (a//b, a/) and a
           // lone backslash (a\b) are refused as well. The last key needs its explicit length 3,
           // or the string would end at the NUL and test just "a".
           Case{"assets/images/start.png", true},
           Case{"levels.json", true},
           Case{"a/b..c/..d", true},
           Case{"a/./b", true},
           Case{"", false},
           Case{"/etc/passwd", false},
           Case{"../secret", false},
           Case{"assets/../../secret", false},
           Case{"assets/..", false},
           Case{"..", false},
           Case{"a//b", false},
           Case{"a/", false},
           Case{"assets\\..\\secret", false},
           Case{"a\\b", false},
           Case{std::string("a\0b", 3), false},
       }) {
    EXPECT_EQ(isSafeAssetKey(c.key), c.safe) << c.key;
  }
}

TEST(Utf8, LenientDecodingAndValidity) {
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : {
           // A sequence that starts well but breaks off becomes one replacement: F0 9F 98 gives
           // one R. A byte that cannot follow its lead ends the sequence at once, so E0 80 AF
           // gives three, one for each byte. In E2 82 x the x is not swallowed but decoded afresh.
           Case{"", ""},
           Case{"abc", "abc"},
           Case{std::string("a\0b", 3), std::string("a\0b", 3)},
           Case{"Привет, ёж — «да»", "Привет, ёж — «да»"},
           Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes
           Case{"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // the last code point
           Case{R, R},
           Case{"\x80", R},                                   // lone continuation
           Case{"\xFF\xFE", R + R},                           // never valid
           Case{"\xF5\x80", R + R},                           // beyond the range
           Case{"\xC0\xAF", R + R},                           // overlong two bytes
           Case{"\xE0\x80\xAF", R + R + R},                   // overlong three bytes
           Case{"\xF0\x80\x80\xAF", R + R + R + R},           // overlong four bytes
           Case{"\xED\xA0\x80", R + R + R},                   // surrogate
           Case{"\xF4\x90\x80\x80", R + R + R + R},           // above U+10FFFF
           Case{"x\xC3", "x" + R},                            // truncated at the end
           Case{"x\xE2\x82", "x" + R},                        // one replacement for the truncated tail
           Case{"\xF0\x9F\x98", R},
           Case{"\xE2\x82x\xD0\xB0", R + "x\xD0\xB0"},        // bad continuation: the next byte starts anew
           Case{"\xD0\xD0\xB0", R + "\xD0\xB0"},
       }) {
    const auto* p = reinterpret_cast<const uint8_t*>(c.in.data());
    EXPECT_EQ(decodeUtf8Lenient(p, c.in.size()), c.out) << ::testing::PrintToString(c.in);
    // The expected validity needs no column of its own: lenient decoding leaves valid input
    // unchanged and alters the rest. R as input is itself valid, so it counts as unchanged.
    EXPECT_EQ(isValidUtf8(p, c.in.size()), c.in == c.out) << ::testing::PrintToString(c.in);
  }
}

// The tree has two levels: root is the builtin folder inside base, and secret.txt lies in base,
// outside root.
class AssetsTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/orvanta-assets-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    base = tmpl;
    root = base + "/builtin";
    fs::createDirectories(root + "/assets/images");
    fs::writeText(root + "/assets/images/one.png", "PNG1");
    fs::writeText(root + "/levels.json", "{\"a\":1}");
    // This file really exists, so a test that gets "not found" for ../secret.txt cannot pass
    // merely because there was nothing to read.
    fs::writeText(base + "/secret.txt", "outside");
  }
  void TearDown() override {
    LoopTest::TearDown();
    // With an error code remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    stdfs::remove_all(base, ec);
  }
  static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
  std::string base, root;
};

TEST_F(AssetsTest, BuiltinLoadsFilesUnderItsRoot) {
  BuiltinAssets assets(root);
  EXPECT_EQ(await(assets.load("assets/images/one.png")), bytes("PNG1"));
  EXPECT_EQ(await(assets.loadString("levels.json")), "{\"a\":1}");
}

TEST_F(AssetsTest, BuiltinMissingOrUnsafeKeysAreNotFound) {
  BuiltinAssets assets(root);
  // In order: a missing file, a folder, two keys that climb out of the root, an absolute path to
  // an existing file, and an empty key. They must look alike to the caller.
  for (const std::string& key : std::vector<std::string>{"assets/images/two.png", "assets/images", "../secret.txt", "assets/../../secret.txt",
                          base + "/secret.txt", ""}) {
    // The load starts outside EXPECT_THROW, so the error has to arrive through await; an exception
    // from the call itself would fail the test.
    auto task = assets.load(key);
    EXPECT_THROW(await(std::move(task)), AssetNotFound) << key;
    auto text = assets.loadString(key);
    EXPECT_THROW(await(std::move(text)), AssetNotFound) << key;
  }
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(AssetsTest, BuiltinTextIsKeptForTheRunBytesAreNot) {
  BuiltinAssets assets(root);
  // The byte FF is not valid UTF-8, so the cached text is the decoded form, with U+FFFD in its
  // place.
  fs::writeText(root + "/text.txt", "первый\xFF");
  EXPECT_EQ(await(assets.loadString("text.txt")), "первый\xEF\xBF\xBD");
  fs::writeText(root + "/text.txt", "второй");
  EXPECT_EQ(await(assets.loadString("text.txt")), "первый\xEF\xBF\xBD");
  // Bytes show the new content while the text of the same key is still the old one; only clearing
  // the text cache makes loadString read the file again.
  EXPECT_EQ(await(assets.load("text.txt")), bytes("второй"));
  assets.clearTextCache();
  EXPECT_EQ(await(assets.loadString("text.txt")), "второй");
}

TEST_F(AssetsTest, InstanceFollowsTheConfiguredRoot) {
  // The root belongs to the class, not to one object, so it would outlast this test if it were not
  // set again below.
  BuiltinAssets::setInstanceRoot(root);
  auto custom = BuiltinAssets::instance();
  EXPECT_EQ(custom->root(), root);
  EXPECT_EQ(BuiltinAssets::instance(), custom);
  EXPECT_EQ(await(custom->load("levels.json")), bytes("{\"a\":1}"));

  BuiltinAssets::setInstanceRoot("");
  auto standard = BuiltinAssets::instance();
  // The standard root is derived from the program's own path, so it does not depend on the folder
  // the tests are started from.
  EXPECT_EQ(standard->root(), (stdfs::path(sys::runningProgramPath()).parent_path() / "data" / "builtin").string());
}

TEST_F(AssetsTest, MemoryAssetsCompleteOnTheLoopAndCountLoads) {
  MemoryAssets assets;
  assets.put("a.txt", std::string("привет"));
  assets.put("b.bin", Bytes{1, 2, 3});

  auto pending = assets.load("a.txt");
  EXPECT_FALSE(pending.isDone());  // never completes inside the call
  EXPECT_EQ(await(std::move(pending)), bytes("привет"));
  EXPECT_EQ(await(assets.load("b.bin")), (Bytes{1, 2, 3}));
  EXPECT_THROW(await(assets.load("missing")), AssetNotFound);
  // A failed load counts too: a.txt, b.bin and missing make 3.
  EXPECT_EQ(assets.loads, 3);

  // The earlier byte load of a.txt does not fill the text cache, so this first text load still
  // raises the count from 3 to 4.
  EXPECT_EQ(await(assets.loadString("a.txt")), "привет");
  EXPECT_EQ(await(assets.loadString("a.txt")), "привет");
  EXPECT_EQ(assets.loads, 4);  // the second text came from the cache
}

TEST_F(AssetsTest, ConcurrentTextLoadsOfOneKeyAgree) {
  MemoryAssets assets;
  assets.put("t.txt", std::string("one"));
  auto first = assets.loadString("t.txt");
  // The content changes before the first load is awaited. The second load must still agree with
  // the first, and the third shows that "two" did not replace the cached text afterwards.
  assets.put("t.txt", std::string("two"));
  auto second = assets.loadString("t.txt");
  EXPECT_EQ(await(std::move(first)), "one");
  EXPECT_EQ(await(std::move(second)), "one");
  EXPECT_EQ(await(assets.loadString("t.txt")), "one");
}

}  // namespace
}  // namespace orvanta::engine
