/*
 * Checks how the six static audio settings are written to and read from settings.json in a
 * temporary home folder. Values holds one copy of all six, so a test can set them with apply(),
 * run a save or load, and compare the result with current() in one step. The fields belong to the
 * process and not to a test, so the fixture deletes the files and applies the defaults before each
 * test.
 */
#include "app/data/audio_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop.h"
#include "tests/support/fixtures.h"

namespace orvanta {

// These three are defined in another source file, so they are declared outside the unnamed
// namespace; inside it they would name different functions that nothing defines.
testing::TempHome& storesHome();
std::optional<std::string> readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

namespace {

// The member order matters: current() and the test cases fill it by position as music, sfx, voice,
// fullscreen, hints, scale. The initial values are the defaults the load cases expect for fields
// that were not read.
struct Values {
  double music = 0.35, sfx = 1.0, voice = 1.0;
  bool fullscreen = false, hints = true;
  double scale = 1.5;
  // Doubles are compared exactly, with no tolerance.
  bool operator==(const Values&) const = default;
};

Values current() {
  return {AudioSettings::musicVolume, AudioSettings::sfxVolume, AudioSettings::voiceVolume,
          AudioSettings::fullscreen,  AudioSettings::showHints, AudioSettings::mobileScale};
}

void apply(const Values& v) {
  AudioSettings::musicVolume = v.music;
  AudioSettings::sfxVolume = v.sfx;
  AudioSettings::voiceVolume = v.voice;
  AudioSettings::fullscreen = v.fullscreen;
  AudioSettings::showHints = v.hints;
  AudioSettings::mobileScale = v.scale;
}

// GoogleTest finds this by argument type and uses it in failure messages; the defaults print as
// 0.35/1/1/0/1/1.5.
void PrintTo(const Values& v, std::ostream* os) {
  *os << v.music << "/" << v.sfx << "/" << v.voice << "/" << v.fullscreen << "/" << v.hints << "/" << v.scale;
}

class AudioSettingsTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    storesHome();
    path = AudioSettings::filePath();
    // remove() does not fail when there is no such file, so the first test needs no special case.
    std::filesystem::remove(path);
    std::filesystem::remove(AudioSettings::keptAsidePath());
    apply(Values{});
  }
  std::string path;
};

TEST_F(AudioSettingsTest, SaveWritesAllSixFieldsInFixedOrder) {
  EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(storesHome().dataDir() + "/settings.json"));
  const std::vector<std::pair<Values, std::string>> cases = {
      {Values{}, R"({"musicVolume":0.35,"sfxVolume":1.0,"voiceVolume":1.0,"fullscreen":false,"showHints":true,"mobileScale":1.5})"},
      {Values{0.0, 0.25, 0.5, true, false, 2.0}, R"({"musicVolume":0.0,"sfxVolume":0.25,"voiceVolume":0.5,"fullscreen":true,"showHints":false,"mobileScale":2.0})"},
  };
  for (const auto& [values, file] : cases) {
    apply(values);
    await(AudioSettings::save());
    // The whole text is compared, so member order, spacing and the form of numbers count: 1.0 has
    // to be written as 1.0, not 1.
    EXPECT_EQ(readFile(path), file);
  }
}

// Numbers are taken as the file has them, in range or not: they are made safe where they are used.
TEST_F(AudioSettingsTest, LoadTakesWhatTheFileGivesUpToTheFirstFault) {
  struct Case {
    const char* name;
    // No value means that no file exists, which is not a fault; an empty text is an existing empty
    // file, which is one.
    std::optional<std::string> file;
    Values expected;
    bool keptAside;
  };
  // Fields count in the fixed order of saving. With "fullscreen" as text, the three volumes before
  // it are kept, while hints stays true and scale 1.5 although the file gives false and 2. A text
  // that is not a JSON object gives nothing, not even the 0.1 it begins with.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, {}, false},
      {"only sfx", R"({"sfxVolume":0.3})", {0.35, 0.3, 1.0, false, true, 1.5}, false},
      {"volume above one", R"({"musicVolume":2})", {2.0, 1.0, 1.0, false, true, 1.5}, false},
      {"negative volumes", R"({"musicVolume":-0.5,"sfxVolume":-1e300,"voiceVolume":1.5})", {-0.5, -1e300, 1.5, false, true, 1.5}, false},
      {"negative scale", R"({"mobileScale":-2})", {0.35, 1.0, 1.0, false, true, -2.0}, false},
      {"zero scale", R"({"mobileScale":0,"voiceVolume":0.4})", {0.35, 1.0, 0.4, false, true, 0.0}, false},
      {"out of range before a fault", R"({"musicVolume":7,"fullscreen":"yes"})", {7.0, 1.0, 1.0, false, true, 1.5}, true},
      {"integer volume", R"({"musicVolume":1})", {1.0, 1.0, 1.0, false, true, 1.5}, false},
      {"any member order", R"({"mobileScale":1.2,"showHints":false,"fullscreen":true,"voiceVolume":0})", {0.35, 1.0, 0.0, true, false, 1.2}, false},
      {"fullscreen as text", R"({"musicVolume":0.5,"sfxVolume":0.4,"voiceVolume":0.3,"fullscreen":"yes","showHints":false,"mobileScale":2})", {0.5, 0.4, 0.3, false, true, 1.5}, true},
      {"null volume", R"({"musicVolume":0.1,"sfxVolume":null,"fullscreen":true})", {0.1, 1.0, 1.0, false, true, 1.5}, true},
      {"empty", "", {}, true},
      {"not json", "{\"musicVolume\":0.1", {}, true},
      {"not an object", "0.5", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::filesystem::remove(AudioSettings::keptAsidePath());
    if (c.file) writeFile(path, *c.file);
    // Starting from the defaults shows which fields load left untouched.
    apply(Values{});
    await(AudioSettings::load());
    EXPECT_EQ(current(), c.expected);

    // A save would overwrite the faulty file, so the kept copy is looked for after one: it must
    // still hold the original text, byte for byte.
    await(AudioSettings::save());
    auto aside = readFile(AudioSettings::keptAsidePath());
    if (c.keptAside)
      EXPECT_EQ(aside, c.file);
    else
      EXPECT_FALSE(aside.has_value());
  }
}

TEST_F(AudioSettingsTest, OverlappingSavesLandInCallOrder) {
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 40; ++i) {
      // These saves write 0.01 to 0.40 and are not waited for, so many are under way together.
      AudioSettings::musicVolume = i / 100.0;
      engine::unawaited(AudioSettings::save());
    }
    // From 0.70 to 0.73, above every earlier value and different in each round, so an older save
    // landing last, or a file left from the round before, would be noticed.
    const double last = 0.7 + round / 100.0;
    AudioSettings::musicVolume = last;
    engine::unawaited(AudioSettings::save());
    engine::loop().runUntilIdle();
    // Puts 0.35 back in memory, so the value checked below must have come from the file.
    apply(Values{});
    await(AudioSettings::load());
    ASSERT_EQ(AudioSettings::musicVolume, last) << "round " << round;
  }
}

}  // namespace
}  // namespace orvanta
