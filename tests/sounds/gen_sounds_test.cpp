// The sound generator as the build runs it: the same description gives the same samples on every
// run, and a description it cannot render fails loudly without leaving a file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSpec = fs::path(ORVANTA_SOURCE_DIR) / "content" / "sounds" / "sounds.json";
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int generate(const fs::path& spec, const std::string& name, const fs::path& out) {
  std::string cmd = std::string(ORVANTA_GEN_SOUNDS) + " '" + spec.string() + "' '" + name + "' '" + out.string() +
                    "' 2>/dev/null";
  return std::system(cmd.c_str());
}

fs::path scratch() {
  fs::path dir = fs::temp_directory_path() / ("orvanta_gen_sounds_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

TEST(GenSounds, SameDescriptionGivesTheSameSamples) {
  const fs::path dir = scratch();
  for (const char* name : {"player_run", "mammoth_death", "music_17_india"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(generate(kSpec, name, dir / "first.wav"), 0);
    ASSERT_EQ(generate(kSpec, name, dir / "again.wav"), 0);
    EXPECT_FALSE(readAll(dir / "first.wav").empty());
    EXPECT_TRUE(readAll(dir / "again.wav") == readAll(dir / "first.wav"));
  }
  fs::remove_all(dir);
}

TEST(GenSounds, DescriptionsItCannotRenderFailWithoutOutput) {
  const fs::path dir = scratch();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"unknown part", R"({"kind": "effect", "length": 0.5, "parts": [{"p": "explosion"}]})"},
      {"zero length", R"({"kind": "effect", "length": 0, "parts": [{"p": "thump"}]})"},
      {"endless effect", R"({"kind": "effect", "length": 1e9, "parts": [{"p": "thump"}]})"},
      {"silent effect", R"({"kind": "effect", "length": 0.5, "parts": []})"},
      {"unknown vowel", R"({"kind": "effect", "length": 0.5, "parts": [{"p": "voice", "vowels": ["q"]}]})"},
      {"frequency at zero", R"({"kind": "effect", "length": 0.5, "parts": [{"p": "noise", "f": [1000, 0]}]})"},
      {"unknown instrument", R"({"kind": "effect", "length": 0.5, "parts": [{"midi": 60, "instrument": "kazoo"}]})"},
      {"no second section",
       R"({"kind": "music", "seed": 1, "tempo": 90, "root": 50, "scale": "dorian", "chords": [0, 3],
           "melody": {"instrument": "flute"}, "accomp": {"style": "none"}, "drone": {}, "drums": {}})"},
      {"tempo zero",
       R"({"kind": "music", "seed": 1, "tempo": 0, "root": 50, "scale": "dorian", "chords": [0, 3],
           "melody": {"instrument": "flute"}, "accomp": {"style": "none"}, "drone": {}, "drums": {},
           "b": {"chords": [3, 0]}})"},
      {"unknown scale",
       R"({"kind": "music", "seed": 1, "tempo": 90, "root": 50, "scale": "blues", "chords": [0, 3],
           "melody": {"instrument": "flute"}, "accomp": {"style": "none"}, "drone": {}, "drums": {},
           "b": {"chords": [3, 0]}})"},
  };
  for (const auto& [what, sound] : cases) {
    SCOPED_TRACE(what);
    const fs::path spec = dir / "spec.json", out = dir / "out.wav";
    std::ofstream(spec) << R"({"sampleRate": 44100, "sounds": {"x": )" << sound << "}}";
    EXPECT_NE(generate(spec, "x", out), 0);
    EXPECT_FALSE(fs::exists(out));
  }
  fs::remove_all(dir);
}

}  // namespace
