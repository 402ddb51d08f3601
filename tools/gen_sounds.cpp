// orvanta_gen_sounds <sounds.json> <name> <out.wav>: synthesises one sound described in the
// sound list as a mono 16-bit WAV. Music is rendered as a seamless loop of two sections: every
// note's tail and the reverb wrap around the end, so the last bar flows into the first.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound_dsp.h"
#include "tools/sound_effects.h"
#include "tools/sound_instruments.h"

namespace orvanta::content_gen {
namespace {

using nlohmann::json;

// --- Music ---------------------------------------------------------------------------------------

std::vector<int> scaleSteps(const std::string& name) {
  static const std::map<std::string, std::vector<int>> scales = {
      {"ionian", {0, 2, 4, 5, 7, 9, 11}},       {"dorian", {0, 2, 3, 5, 7, 9, 10}},
      {"phrygian", {0, 1, 3, 5, 7, 8, 10}},     {"lydian", {0, 2, 4, 6, 7, 9, 11}},
      {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},   {"aeolian", {0, 2, 3, 5, 7, 8, 10}},
      {"hijaz", {0, 1, 4, 5, 7, 8, 10}},        {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}},
      {"bhairav", {0, 1, 4, 5, 7, 8, 11}},      {"pentatonic_major", {0, 2, 4, 7, 9}},
      {"pentatonic_minor", {0, 3, 5, 7, 10}}};
  auto it = scales.find(name);
  if (it == scales.end()) throw std::runtime_error("unknown scale " + name);
  return it->second;
}

struct Scale {
  int root;
  std::vector<int> steps;
  int size() const { return int(steps.size()); }
  // Scale degree (any integer, 0 = root) to a MIDI note.
  int midi(int degree) const {
    int n = size();
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return root + 12 * oct + steps[size_t(degree - oct * n)];
  }
  // The chord on a degree: root, third and fifth of the mode (every other scale note).
  std::array<int, 3> chord(int degree) const { return {degree, degree + 2, degree + 4}; }
};

struct Note {
  double beat;  // start in beats from the loop's start
  double beats; // length in beats
  int degree;
};

bool isChordTone(const Scale& sc, int degree, int chordRoot) {
  int n = sc.size();
  for (int c : sc.chord(chordRoot)) {
    int d = ((degree - c) % n + n) % n;
    if (d == 0) return true;
  }
  return false;
}

int nearestChordTone(const Scale& sc, int from, int chordRoot, int lo, int hi, Rng& rng) {
  int best = from, bestDist = 1 << 20;
  for (int d = lo; d <= hi; ++d) {
    if (!isChordTone(sc, d, chordRoot)) continue;
    int dist = std::abs(d - from) * 4 + (d == from ? 3 : 0) + rng.below(3);
    if (dist < bestDist) bestDist = dist, best = d;
  }
  return best;
}

// Rhythms of one bar in eighths, from sparse to busy.
const std::vector<std::vector<int>>& rhythms() {
  static const std::vector<std::vector<int>> r = {
      {8},          {6, 2},       {4, 4},          {4, 2, 2},       {2, 2, 4},       {3, 1, 4},
      {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 1, 1, 2, 2}};
  return r;
}

std::vector<int> pickRhythm(Rng& rng, double density) {
  int n = int(rhythms().size());
  int centre = int(std::lround(density * (n - 1)));
  int idx = std::clamp(centre + rng.below(5) - 2, 0, n - 1);
  return rhythms()[size_t(idx)];
}

// A melody in pairs of bars: a motif, its answer sequenced onto the next chords, and (for six
// bars) a closing phrase; the last note comes home to the last chord's root.
std::vector<Note> composeMelody(const Scale& sc, const std::vector<int>& chords, int beatsPerBar, double density,
                                Rng& rng) {
  const int bars = int(chords.size());
  const int n = sc.size();
  const int lo = 0, hi = n + (3 * n) / 4;  // degrees above the melody's octave
  std::vector<std::vector<int>> rhythm(static_cast<size_t>(bars));
  for (int b = 0; b < bars; ++b) {
    if (b >= 2 && b < 4) rhythm[size_t(b)] = rhythm[size_t(b - 2)];
    else rhythm[size_t(b)] = pickRhythm(rng, density);
  }
  // The closing bar settles on a long note.
  rhythm[size_t(bars - 1)] = rng.uniform() < 0.5 ? std::vector<int>{2, 2, 4} : std::vector<int>{4, 4};
  const double eighth = beatsPerBar / 8.0;

  std::vector<Note> notes;
  std::vector<std::vector<int>> barDegrees(static_cast<size_t>(bars));
  int prev = nearestChordTone(sc, n, chords[0], lo, hi, rng);
  int dir = 1, seqShift = 0;
  for (int b = 0; b < bars; ++b) {
    int slot = 0;
    const auto& r = rhythm[size_t(b)];
    for (size_t k = 0; k < r.size(); ++k) {
      int deg;
      bool strong = slot == 0 || slot == 4;
      bool last = b == bars - 1 && k == r.size() - 1;
      if (last) {
        // Home: the last chord's root in the octave closest to where the line is.
        int root = chords[size_t(bars - 1)];
        deg = root;
        for (int d = root - 3 * n; d <= root + 3 * n; d += n)
          if (d >= lo && d <= hi && (std::abs(d - prev) < std::abs(deg - prev) || deg < lo || deg > hi)) deg = d;
      } else if (b >= 2 && b < 4 && k < barDegrees[size_t(b - 2)].size() && !(b == 3 && k + 1 >= r.size())) {
        // The answer: the motif sequenced onto the new chord, kept on chord tones where it lands
        // on a strong beat.
        if (k == 0) {
          // Move the motif by the change of chord, in the octave that joins the line smoothly.
          seqShift = chords[size_t(b)] - chords[size_t(b - 2)];
          int first = barDegrees[size_t(b - 2)][0];
          while (std::abs(first + seqShift - n - prev) < std::abs(first + seqShift - prev)) seqShift -= n;
          while (std::abs(first + seqShift + n - prev) < std::abs(first + seqShift - prev)) seqShift += n;
        }
        deg = barDegrees[size_t(b - 2)][k] + seqShift;
        // A sequence may overshoot the range a little rather than jump an octave.
        while (deg > hi + 2) deg -= n;
        while (deg < lo - 2) deg += n;
        if (strong && !isChordTone(sc, deg, chords[size_t(b)])) deg = nearestChordTone(sc, deg, chords[size_t(b)], lo, hi, rng);
      } else if (strong) {
        deg = nearestChordTone(sc, prev + dir, chords[size_t(b)], lo, hi, rng);
      } else {
        if (rng.uniform() < 0.3) dir = -dir;
        int step = rng.uniform() < 0.8 ? 1 : 2;
        deg = prev + dir * step;
        if (deg > hi || deg < lo) {
          dir = -dir;
          deg = prev + dir * step;
        }
      }
      if (deg != prev) dir = deg > prev ? 1 : -1;
      barDegrees[size_t(b)].push_back(deg);
      // Breathing room: now and then a weak note is left out.
      bool rest = !strong && !last && rng.uniform() < (1 - density) * 0.25;
      if (!rest) notes.push_back({b * beatsPerBar + slot * eighth, r[k] * eighth, deg});
      prev = deg;
      slot += r[k];
    }
  }
  return notes;
}

// Adds a part at a loudness set by its level, whatever the instrument's own loudness; the
// loudness is measured over the samples [from, to) where the part plays.
void mixPart(Track& tr, const Track& part, double level, size_t from, size_t to) {
  double sum = 0, peak = 0;
  for (size_t i = from; i < to; ++i) sum += part.s[i] * part.s[i], peak = std::max(peak, std::abs(part.s[i]));
  double rms = std::sqrt(sum / double(std::max<size_t>(1, to - from)));
  if (rms <= 0) return;
  // Plucked parts are mostly attack: their peaks, not their average, set how loud they may be.
  double gain = level * 0.2 / std::max(rms, peak / 5);
  for (size_t i = 0; i < tr.s.size(); ++i) tr.s[i] += part.s[i] * gain;
}

int jsonInt(const json& j, const char* key, int def) { return j.contains(key) ? j.at(key).get<int>() : def; }
double jsonNum(const json& j, const char* key, double def) { return j.contains(key) ? j.at(key).get<double>() : def; }

// The second section: the first one's description with the members of "b" laid over it (objects
// member by member), so it needs to name only what changes.
json sectionB(const json& spec) {
  json b = spec;
  for (const auto& [key, value] : spec.at("b").items()) {
    if (value.is_object() && b.contains(key) && b[key].is_object())
      for (const auto& [k, v] : value.items()) b[key][k] = v;
    else
      b[key] = value;
  }
  return b;
}

// Each section lasts at least this long, so the whole loop runs a minute or more.
constexpr double kMinSectionSec = 30.5;

struct Section {
  json spec;
  int bars;     // one phrase
  int repeats;  // phrases in the section
  double startBeat;
};

void renderSection(Track& tr, Rng& rng, const Section& sec, const Scale& sc, int beatsPerBar, double beatSec) {
  const json& spec = sec.spec;
  const int n = sc.size();
  const std::vector<int> chords = spec.at("chords").get<std::vector<int>>();
  if (int(chords.size()) != sec.bars) throw std::runtime_error("one chord per bar expected");
  auto at = [&](double beat) { return (sec.startBeat + beat) * beatSec; };
  auto humanVel = [&](double v) { return v * rng.range(0.88, 1.0); };
  const double phraseBeats = double(sec.bars * beatsPerBar);
  const size_t from = size_t(std::lround(at(0) * tr.sr));
  const size_t to = std::min(tr.s.size(), size_t(std::lround(at(phraseBeats * sec.repeats) * tr.sr)));

  // Melody: two phrases on the same chords, taking turns (a statement and its answer).
  const json& mel = spec.at("melody");
  {
    std::string instr = mel.at("instrument").get<std::string>();
    int base = n * jsonInt(mel, "octave", 1);  // degrees above the root
    double density = jsonNum(mel, "density", 0.5);
    std::vector<std::vector<Note>> phrases;
    for (int k = 0; k < 2; ++k) phrases.push_back(composeMelody(sc, chords, beatsPerBar, density, rng));
    Track part{tr.sr, true, std::vector<double>(tr.s.size(), 0.0)};
    for (int r = 0; r < sec.repeats; ++r)
      for (const Note& nt : phrases[size_t(r % 2)]) {
        double dur = nt.beats * beatSec * (instr == "brass" ? 0.85 : 0.95);
        playNote(part, rng, instr, at(r * phraseBeats + nt.beat), dur, sc.midi(base + nt.degree), humanVel(1.0));
      }
    mixPart(tr, part, jsonNum(mel, "level", 0.5), from, to);
  }

  // Accompaniment.
  const json& acc = spec.at("accomp");
  std::string style = acc.at("style").get<std::string>();
  if (style != "none") {
    std::string instr = acc.at("instrument").get<std::string>();
    int base = n * jsonInt(acc, "octave", 0);  // 0: chords in the root's octave
    Track part{tr.sr, true, std::vector<double>(tr.s.size(), 0.0)};
    for (int bar = 0; bar < sec.bars * sec.repeats; ++bar) {
      auto ch = sc.chord(chords[size_t(bar % sec.bars)]);
      double barStart = bar * beatsPerBar;
      if (style == "arp") {
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int e = 0; e < beatsPerBar * 2; ++e) {
          int o = order[e % 8];
          int deg = o == 3 ? ch[0] + n : ch[size_t(o)];
          playNote(part, rng, instr, at(barStart + e * 0.5), 0.5 * beatSec, sc.midi(base + deg),
                   humanVel(e % 2 ? 0.7 : 1.0));
        }
      } else if (style == "pulse") {
        for (int beat = 0; beat < beatsPerBar; beat += 2) {
          playNote(part, rng, instr, at(barStart + beat), 1.6 * beatSec, sc.midi(base + ch[0] - n), humanVel(1.0));
          for (int k = 0; k < 3; ++k)
            playNote(part, rng, instr, at(barStart + beat + 1), 0.8 * beatSec, sc.midi(base + ch[size_t(k)]),
                     humanVel(0.6));
        }
      } else if (style == "strum") {
        for (int k = 0; k < 3; ++k)
          playNote(part, rng, instr, at(barStart) + 0.03 * k, beatsPerBar * beatSec, sc.midi(base + ch[size_t(k)]),
                   humanVel(0.9));
        playNote(part, rng, instr, at(barStart + beatsPerBar / 2.0), beatsPerBar / 2.0 * beatSec,
                 sc.midi(base + ch[0] + n), humanVel(0.6));
      } else if (style == "tanpura") {
        // Pa, Sa, Sa, low Sa: the drone string pattern, one string per beat.
        const int degs[] = {4, n, n, 0};
        for (int beat = 0; beat < beatsPerBar; ++beat)
          playNote(part, rng, instr, at(barStart + beat), beatSec, sc.midi(base + degs[beat % 4]), humanVel(0.9));
      } else {
        throw std::runtime_error("unknown accompaniment " + style);
      }
    }
    mixPart(tr, part, jsonNum(acc, "level", 0.3), from, to);
  }

  // Pad: the bar's chord held softly.
  if (spec.contains("pad")) {
    double level = jsonNum(spec.at("pad"), "level", 0.1);
    if (level > 0) {
      Track part{tr.sr, true, std::vector<double>(tr.s.size(), 0.0)};
      for (int bar = 0; bar < sec.bars * sec.repeats; ++bar)
        for (int deg : sc.chord(chords[size_t(bar % sec.bars)]))
          padNote(part, at(bar * beatsPerBar), beatsPerBar * beatSec, midiHz(sc.midi(deg)), 1.0);
      mixPart(tr, part, level, from, to);
    }
  }

  // Drums: one character per step of the pattern; the patterns take turns bar by bar, and the
  // section's last bar plays the fill when there is one.
  const json& drums = spec.at("drums");
  double drumLevel = jsonNum(drums, "level", 0);
  auto patterns = drums.value("patterns", std::vector<std::string>{});
  std::string fill = drums.value("fill", std::string());
  if (drumLevel > 0 && !patterns.empty()) {
    const int total = sec.bars * sec.repeats;
    for (int bar = 0; bar < total; ++bar) {
      const std::string& p = bar == total - 1 && !fill.empty() ? fill : patterns[size_t(bar) % patterns.size()];
      for (size_t s = 0; s < p.size(); ++s)
        drum(tr, rng, p[s], at(bar * beatsPerBar + double(s) * beatsPerBar / double(p.size())),
             humanVel(drumLevel * 0.5));
    }
  }
}

// A loop of two sections, each a phrase played until it has lasted half a minute: the first as
// described, the second with the changes of "b" (other chords, voices or drums).
Track renderMusic(const json& spec, int sr) {
  const double tempo = spec.at("tempo").get<double>();
  const int beatsPerBar = jsonInt(spec, "beatsPerBar", 4);
  if (!(tempo > 20 && tempo < 300) || beatsPerBar <= 0 || beatsPerBar > 12) throw std::runtime_error("bad tempo");
  const double beatSec = 60.0 / tempo;
  const Scale sc{spec.at("root").get<int>(), scaleSteps(spec.at("scale").get<std::string>())};
  Rng rng(spec.at("seed").get<uint64_t>());

  std::vector<Section> sections;
  double beat = 0;
  for (const json& s : {spec, sectionB(spec)}) {
    int bars = int(s.at("chords").size());
    if (bars <= 0 || bars > 32) throw std::runtime_error("bad chord count");
    double phraseSec = bars * beatsPerBar * beatSec;
    int repeats = int(std::ceil(kMinSectionSec / phraseSec));
    sections.push_back({s, bars, repeats, beat});
    beat += double(bars * beatsPerBar * repeats);
  }
  Track tr{sr, true, std::vector<double>(size_t(std::lround(beat * beatSec * sr)), 0.0)};
  const double loopSec = double(tr.s.size()) / sr;
  for (const Section& s : sections) renderSection(tr, rng, s, sc, beatsPerBar, beatSec);

  // Drone: root (and fifth) two octaves down, tuned to whole cycles per loop so it joins itself.
  const json& dr = spec.at("drone");
  double droneLevel = jsonNum(dr, "level", 0);
  if (droneLevel > 0) {
    std::vector<double> freqs = {midiHz(sc.root - 12)};
    if (dr.value("fifth", false)) freqs.push_back(midiHz(sc.root - 5));
    const Wavetable& w = table("pad");
    for (size_t k = 0; k < freqs.size(); ++k) {
      double f = std::round(freqs[k] * loopSec) / loopSec;
      double amp = droneLevel * 0.25 * (k == 0 ? 1.0 : 0.6);
      double swells = std::max(1.0, std::round(loopSec / 4));
      for (size_t i = 0; i < tr.s.size(); ++i) {
        double t = double(i) / sr;
        double swell = 0.8 + 0.2 * std::sin(2 * kPi * (swells * t / loopSec + 0.25 * double(k)));
        tr.s[i] += w.at(f * t) * amp * swell;
      }
    }
  }

  reverb(tr, jsonNum(spec, "reverb", 0.3));
  dcBlock(tr);
  // Mastered near full scale like the effects: the game plays music at a lower volume.
  normalise(tr, 0.25, 0.89);
  return tr;
}

void writeWav(const Track& tr, const std::string& path) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + tmp);
    auto u32 = [&](uint32_t v) {
      char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
      f.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
      char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
      f.write(b, 2);
    };
    uint32_t dataBytes = uint32_t(tr.s.size() * 2);
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(tr.sr));
    u32(uint32_t(tr.sr * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (double v : tr.s) {
      long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
      u16(uint16_t(int16_t(q)));
    }
    if (!f) throw std::runtime_error("write failed: " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename to " + path);
}


// Reads a 16-bit PCM WAV (any channel count: the first channel is kept).
Track readWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::vector<char> b((std::istreambuf_iterator<char>(f)), {});
  auto u32 = [&](size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("truncated WAV " + path);
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
  };
  if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE")
    throw std::runtime_error("not a WAV: " + path);
  int channels = 0, bits = 0, rate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.data() + at, 4);
    uint32_t len = u32(at + 4);
    size_t body = at + 8;
    if (len > b.size() - body) len = uint32_t(b.size() - body);  // a streamed file may not know its length
    if (id == "fmt ") {
      channels = int(u32(body + 2) & 0xFFFF);
      rate = int(u32(body + 4));
      bits = int(u32(body + 14) & 0xFFFF);
    } else if (id == "data") {
      if (channels < 1 || bits != 16) throw std::runtime_error("not 16-bit PCM: " + path);
      Track tr{rate, false, {}};
      for (size_t i = body; i + 2 * size_t(channels) <= body + len; i += 2 * size_t(channels))
        tr.s.push_back(double(int16_t(uint16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8))) / 32768.0);
      return tr;
    }
    at = body + len + (len & 1);
  }
  throw std::runtime_error("no sound data in " + path);
}

double peakOf(const Track& tr) {
  double p = 0;
  for (double v : tr.s) p = std::max(p, std::abs(v));
  return p;
}

// Lossy coding moves the peaks of sharp sounds by up to a sixth either way. Scales the synthesised
// sound so that its encoded and decoded peak lands on the target, as the game will hear it.
void fitToDecodedPeak(const std::string& synthPath, const std::string& decodedPath, const std::string& outPath) {
  constexpr double kTarget = 0.87, kOwnCeiling = 0.98;
  Track tr = readWav(synthPath);
  const double decoded = peakOf(readWav(decodedPath)), own = peakOf(tr);
  if (!(decoded > 0) || !(own > 0)) throw std::runtime_error("silent sound " + synthPath);
  const double gain = std::min(kTarget / decoded, kOwnCeiling / own);
  for (double& v : tr.s) v *= gain;
  writeWav(tr, outPath);
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  using namespace orvanta::content_gen;
  if (argc == 5 && std::string(argv[1]) == "--fit") {
    try {
      fitToDecodedPeak(argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvanta_gen_sounds: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <sounds.json> <name> <out.wav>\n       %s --fit <synth.wav> <decoded.wav> <out.wav>\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    json all = json::parse(in);
    int sr = all.value("sampleRate", 44100);
    const json& spec = all.at("sounds").at(argv[2]);
    std::string kind = spec.at("kind").get<std::string>();
    Track tr = kind == "music" ? renderMusic(spec, sr) : renderEffect(spec, sr);
    writeWav(tr, argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_gen_sounds: %s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}

