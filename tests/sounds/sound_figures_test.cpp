// The built sounds and music measured as the game hears them: decoded by the engine's MP3 decoder
// from the files the build made, every file the game asks for present, loops joining without a
// click, effects near full scale, music long enough and in two distinct sections.
#include <gtest/gtest.h>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/settings_screen.h"
#include "engine/audio.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = ORVANTA_SOURCE_DIR;
const fs::path kAssets = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin" / "assets";
json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return json::parse(in);
}

std::vector<uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const json& soundList() {
  static const json list = readJson(kSource / "content" / "sounds" / "sounds.json").at("sounds");
  return list;
}

bool isLoop(const std::string& name) {
  const json& s = soundList().at(name);
  return s.at("kind") == "music" || s.value("loop", false);
}

// One channel of the decoded sound, as floats in -1..1.
struct Decoded {
  std::vector<double> s;
  double seconds() const { return double(s.size()) / engine::Pcm::kRate; }
};

const Decoded& decoded(const std::string& name) {
  static std::map<std::string, Decoded> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  auto bytes = readBytes(kAssets / "sounds" / (name + ".mp3"));
  auto pcm = engine::decodeMp3(bytes.data(), bytes.size());
  Decoded d;
  d.s.resize(pcm->frames());
  for (size_t i = 0; i < d.s.size(); ++i) d.s[i] = pcm->samples[2 * i] / 32768.0;
  return cache[name] = std::move(d);
}

// Sample count of the sound as the generator synthesises it before encoding (16-bit mono, 44-byte
// header), made afresh: a build that took its sounds from the content cache keeps no WAVs.
size_t wavSamples(const std::string& name) {
  const fs::path wav = fs::temp_directory_path() / ("orvanta_sound_length_" + std::to_string(::getpid()) + ".wav");
  const std::string cmd = std::string(ORVANTA_GEN_SOUNDS) + " '" + (kSource / "content" / "sounds" / "sounds.json").string() +
                          "' '" + name + "' '" + wav.string() + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("cannot synthesise " + name);
  const auto size = fs::file_size(wav);
  fs::remove(wav);
  return size_t((size - 44) / 2);
}

double peakOf(const std::vector<double>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / double(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Mean energy in octave bands from 40 Hz up, in dB, over samples [from, to).
std::vector<double> octaveBands(const std::vector<double>& s, size_t from, size_t to) {
  constexpr size_t kN = 2048;
  std::vector<double> bands(9, 0.0);
  int frames = 0;
  for (size_t st = from; st + kN <= to; st += kN / 2, ++frames) {
    std::vector<std::complex<double>> x(kN);
    for (size_t i = 0; i < kN; ++i) x[i] = s[st + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / kN));
    fft(x);
    for (size_t k = 1; k < kN / 2; ++k) {
      double f = double(k) * engine::Pcm::kRate / kN;
      int b = std::clamp(int(std::log2(f / 40)), 0, 8);
      bands[size_t(b)] += std::norm(x[k]);
    }
  }
  for (double& b : bands) b = 10 * std::log10(b / std::max(1, frames) + 1e-9);
  return bands;
}

double largestBandDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

std::vector<std::string> names(bool music) {
  std::vector<std::string> out;
  for (const auto& [name, spec] : soundList().items())
    if ((spec.at("kind") == "music") == music) out.push_back(name);
  return out;
}

// Every part of the objects catalogue: the game's (content/catalog/) and those of the themes whose
// levels are not built yet (tools/art/themes/<name>/catalog.json), which join it with them.
std::vector<fs::path> catalogueParts() {
  std::vector<fs::path> parts;
  for (const auto& f : fs::directory_iterator(kSource / "content" / "catalog"))
    if (f.path().extension() == ".json") parts.push_back(f.path());
  for (const auto& d : fs::directory_iterator(kSource / "tools" / "art" / "themes"))
    if (fs::exists(d.path() / "catalog.json")) parts.push_back(d.path() / "catalog.json");
  return parts;
}

// Every sound file the game asks for: the catalogue's sounds, each level's and the menu's music,
// the settings dialog's effect preview, and the sounds of every enemy kind, the boss, the player,
// the rolling boulder and the cart for catalogue entries of later chapters.
std::set<std::string> filesTheGameReads() {
  std::set<std::string> files;
  for (const fs::path& part : catalogueParts()) {
    const json catalog = readJson(part);
    for (const auto& [group, entries] : catalog.items())
      for (const json& entry : entries)
        if (entry.contains("sounds"))
          for (const auto& [event, file] : entry.at("sounds").items()) files.insert(file.get<std::string>());
  }
  for (int level = 1; level <= 60; ++level) files.insert(game_screen::musicTrackFor(level));
  files.insert("sounds/music_menu.mp3");
  files.insert(SettingsScreen::kSfxPreview);
  for (const char* kind : {"soldier", "spearman", "beast", "archer", "harpy", "mammoth"})
    for (const char* event : {"idle", "hit", "death", "shot", "land"})
      files.insert(std::string("sounds/") + kind + "_" + event + ".mp3");
  for (const char* event : {"jump", "land", "run", "moor", "pickup", "finish", "death"})
    files.insert(std::string("sounds/player_") + event + ".mp3");
  files.insert("sounds/boulder_roll.mp3");
  files.insert("sounds/cart_idle.mp3");
  return files;
}

TEST(SoundFiles, EveryFileTheGameReadsIsBuiltAndDecodes) {
  for (const std::string& file : filesTheGameReads()) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::exists(kAssets / file));
    const std::string name = fs::path(file).stem().string();
    EXPECT_TRUE(soundList().contains(name));
    EXPECT_GT(decoded(name).s.size(), 0u);
  }
}

TEST(SoundFiles, TheLoopEventsAreLoopsAndTheOthersOneShots) {
  // The game loops "run", "moor" and "roll" and plays every other event once.
  for (const auto& [name, spec] : soundList().items()) {
    if (spec.at("kind") == "music") continue;
    const std::string event = name.substr(name.rfind('_') + 1);
    const bool loopEvent = event == "run" || event == "moor" || event == "roll";
    EXPECT_EQ(isLoop(name), loopEvent) << name;
  }
}

TEST(SoundFiles, DecodedLengthMatchesTheSynthesisedLength) {
  // The encoder's delay and padding are taken off on decoding; a loop that carried them would
  // gain a gap of silence at its seam.
  for (const auto& [name, spec] : soundList().items()) {
    SCOPED_TRACE(name);
    const double expected = double(wavSamples(name));
    EXPECT_NEAR(double(decoded(name).s.size()), expected, 2.0);
  }
}

TEST(SoundFiles, PeaksNearFullScaleWithoutClipping) {
  for (const auto& [name, spec] : soundList().items()) {
    SCOPED_TRACE(name);
    const auto& s = decoded(name).s;
    const double peak = peakOf(s);
    EXPECT_GT(peak, 0.75);  // within 2.5 dB of full scale
    EXPECT_LT(peak, 0.99);
  }
}

TEST(SoundFiles, LoopsJoinWithoutAClick) {
  // Across the seam the wave moves no more than it does in the few milliseconds around it: a cut
  // in mid-wave would jump far beyond its neighbours.
  for (const auto& [name, spec] : soundList().items()) {
    if (!isLoop(name)) continue;
    SCOPED_TRACE(name);
    const auto& s = decoded(name).s;
    const size_t n = s.size(), w = size_t(0.003 * engine::Pcm::kRate);
    double neighbours = 0;
    for (size_t i = 1; i < w; ++i) {
      neighbours = std::max(neighbours, std::abs(s[i] - s[i - 1]));
      neighbours = std::max(neighbours, std::abs(s[n - i] - s[n - i - 1]));
    }
    EXPECT_LE(std::abs(s[0] - s[n - 1]), 2 * neighbours + 0.002);
  }
}

TEST(SoundFiles, OneShotsStartAndEndQuietly) {
  // No click when a one-shot starts or is over: the first and last samples sit near zero.
  for (const auto& [name, spec] : soundList().items()) {
    if (isLoop(name)) continue;
    SCOPED_TRACE(name);
    const auto& s = decoded(name).s;
    EXPECT_LT(std::abs(s.front()), 0.02);
    EXPECT_LT(peakOf(s, s.size() - 32), 0.02);
  }
}

TEST(SoundFiles, NoTwoEffectsSoundAlike) {
  // Each effect has its own colour: the octave-band profiles of any two differ clearly.
  const auto effects = names(false);
  std::map<std::string, std::vector<double>> profile;
  for (const auto& name : effects) {
    const auto& s = decoded(name).s;
    auto bands = octaveBands(s, 0, s.size());
    const double top = *std::max_element(bands.begin(), bands.end());
    for (double& b : bands) b -= top;  // the shape, not the loudness
    profile[name] = bands;
  }
  for (size_t i = 0; i < effects.size(); ++i)
    for (size_t j = i + 1; j < effects.size(); ++j)
      EXPECT_GT(largestBandDifference(profile[effects[i]], profile[effects[j]]), 1.0)
          << effects[i] << " and " << effects[j];
}

TEST(Music, EveryTrackLastsAMinuteInTwoDistinctSections) {
  for (const auto& name : names(true)) {
    SCOPED_TRACE(name);
    const auto& d = decoded(name);
    EXPECT_GE(d.seconds(), 60.0);
    const size_t half = d.s.size() / 2;
    EXPECT_GT(largestBandDifference(octaveBands(d.s, 0, half), octaveBands(d.s, half, d.s.size())), 4.0);
    // And no stretch of silence: music plays all the way through.
    for (size_t from = 0; from + engine::Pcm::kRate <= d.s.size(); from += engine::Pcm::kRate)
      ASSERT_GT(peakOf(d.s, from, from + engine::Pcm::kRate), 0.05) << "second " << from / engine::Pcm::kRate;
  }
}

}  // namespace
}  // namespace orvanta
