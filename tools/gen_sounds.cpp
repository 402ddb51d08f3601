// orvanta_gen_sounds <sounds.json> <name> <out.wav>: synthesises one sound described in the
// sound list as a mono 16-bit WAV. Music is rendered as a seamless loop: every note's tail and the
// reverb wrap around the end, so the last bar flows into the first.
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

namespace orvanta::content_gen {
namespace {

using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

// Seeded random numbers (splitmix64), the same sequence everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return int(next() % uint64_t(n)); }

 private:
  uint64_t s_;
};

double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

// The output: a loop (writes past the end wrap to the start) or a one-shot (they are dropped).
struct Track {
  int sr;
  bool loop;
  std::vector<double> s;
  void add(long i, double v) {
    long n = long(s.size());
    if (loop) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      return;
    }
    s[size_t(i)] += v;
  }
};

// One period of a band-limited waveform from its harmonic amplitudes.
class Wavetable {
 public:
  explicit Wavetable(const std::vector<double>& harmonics) : t_(kSize + 1) {
    for (int i = 0; i <= kSize; ++i) {
      double x = 2 * kPi * i / kSize, v = 0;
      for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(double(h + 1) * x);
      t_[size_t(i)] = v;
    }
    double peak = 0;
    for (double v : t_) peak = std::max(peak, std::abs(v));
    for (double& v : t_) v /= peak;
  }
  double at(double phase) const {  // phase in cycles
    double p = (phase - std::floor(phase)) * kSize;
    int i = int(p);
    double f = p - i;
    return t_[size_t(i)] + (t_[size_t(i) + 1] - t_[size_t(i)]) * f;
  }

 private:
  static constexpr int kSize = 4096;
  std::vector<double> t_;
};

const Wavetable& table(const std::string& name) {
  static const std::map<std::string, Wavetable> tables = [] {
    std::map<std::string, Wavetable> m;
    m.emplace("flute", Wavetable({1, 0.22, 0.07, 0.03}));
    m.emplace("reed", Wavetable({1, 0.12, 0.5, 0.1, 0.28, 0.06, 0.12, 0.04, 0.06}));
    m.emplace("brass_dark", Wavetable({1, 0.45, 0.18, 0.06}));
    m.emplace("brass_bright", Wavetable({1, 0.8, 0.62, 0.5, 0.38, 0.28, 0.2, 0.14, 0.1, 0.07}));
    std::vector<double> saw;
    for (int h = 1; h <= 10; ++h) saw.push_back(1.0 / std::pow(h, 1.4));
    m.emplace("pad", Wavetable(saw));
    return m;
  }();
  return tables.at(name);
}

double adsr(double t, double dur, double attack, double release) {
  if (t < 0) return 0;
  double a = t < attack ? t / attack : 1.0;
  double r = t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / release);
  return a * r;
}

// --- Voices --------------------------------------------------------------------------------------

// Sustained wind voices: a wavetable with a little vibrato and breath.
void windNote(Track& tr, Rng& rng, const std::string& kind, double start, double dur, double f, double vel) {
  const bool flute = kind == "flute", brass = kind == "brass";
  double attack = flute ? 0.06 : brass ? 0.05 : 0.04, release = flute ? 0.16 : 0.12;
  long n0 = long(start * tr.sr), len = long((dur + release) * tr.sr);
  double phase = 0, breath = 0, vibPhase = rng.uniform();
  const Wavetable& main = table(brass ? "brass_dark" : kind);
  const Wavetable* bright = brass ? &table("brass_bright") : nullptr;
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr;
    double vibDepth = std::min(1.0, std::max(0.0, (t - 0.18) / 0.3)) * (flute ? 0.006 : 0.004);
    double fi = f * (1 + vibDepth * std::sin(2 * kPi * (5.2 * t + vibPhase)));
    phase += fi / tr.sr;
    double env = adsr(t, dur, attack, release);
    double v = main.at(phase);
    if (bright) {
      // The horn opens up in the attack and settles.
      double b = t < 0.08 ? t / 0.08 : 1.0 - 0.35 * std::min(1.0, (t - 0.08) / 0.3);
      v = v * (1 - b) + bright->at(phase) * b;
    }
    if (flute) {
      breath = breath * 0.7 + (rng.uniform() - 0.5) * 0.3;
      v += breath * 0.25 * (0.4 + 0.6 * std::exp(-t / 0.1));
    }
    tr.add(n0 + i, v * env * vel);
  }
}

// Struck bell: inharmonic partials, each dying away at its own rate.
void bellNote(Track& tr, double start, double f, double vel) {
  const double ratio[] = {1, 2.0, 2.76, 4.07, 5.4};
  const double amp[] = {1, 0.45, 0.35, 0.2, 0.12};
  const double decay[] = {1.6, 1.1, 0.8, 0.5, 0.3};
  long n0 = long(start * tr.sr);
  for (int p = 0; p < 5; ++p) {
    double fp = f * ratio[p];
    if (fp > tr.sr * 0.45) continue;
    // Rotating phasor for the sine, per-sample decay factor; runs until -60 dB.
    long len = long(6.9 * decay[p] * tr.sr);
    double w = 2 * kPi * fp / tr.sr, c = std::cos(w), s = std::sin(w), x = 1, y = 0;
    double fall = std::exp(-1.0 / (decay[p] * tr.sr)), env = 0.35 * vel * amp[p];
    for (long i = 0; i < len; ++i) {
      double attack = std::min(1.0, double(i) / (0.002 * tr.sr));
      tr.add(n0 + i, env * attack * y);
      double nx = x * c - y * s;
      y = x * s + y * c;
      x = nx;
      env *= fall;
    }
  }
}

struct PluckKind {
  double decay;       // seconds to fall by 60 dB
  double brightness;  // 0..1, how much of the noise burst's treble survives
  double buzz;        // 0..1, the rattling of a bridge like a sitar's
  double bend;        // semitones below the note at the strike, sliding up
};

PluckKind pluckKind(const std::string& kind) {
  if (kind == "harp") return {2.2, 0.75, 0, 0};
  if (kind == "lyre") return {1.6, 0.6, 0, 0};
  if (kind == "oud") return {1.2, 0.45, 0.05, 0};
  if (kind == "sitar") return {2.4, 0.8, 0.55, 0.35};
  if (kind == "tanpura") return {3.5, 0.7, 0.4, 0};
  if (kind == "guqin") return {2.0, 0.35, 0, 0.5};
  throw std::runtime_error("unknown instrument " + kind);
}

// Plucked string (Karplus-Strong with a fractional delay).
void pluckNote(Track& tr, Rng& rng, const PluckKind& k, double start, double f, double vel) {
  double maxDelay = tr.sr / (f * std::pow(2.0, -std::max(k.bend, 0.0) / 12.0));
  long m = long(maxDelay) + 4;
  std::vector<double> ring(size_t(m), 0.0);
  // Excitation: a burst of noise through two low-pass poles whose cut-off follows the pitch, so
  // the strike has a body and no hiss.
  double fc = std::min(tr.sr * 0.4, f * (2 + 10 * k.brightness));
  double a = 1 - std::exp(-2 * kPi * fc / tr.sr), lp1 = 0, lp2 = 0;
  for (long i = -m; i < m; ++i) {  // the first round only warms the filter up
    lp1 += a * ((rng.uniform() * 2 - 1) - lp1);
    lp2 += a * (lp1 - lp2);
    if (i >= 0) ring[size_t(i)] = lp2;
  }
  double mean = 0;
  for (double v : ring) mean += v;
  mean /= double(m);
  for (double& v : ring) v -= mean;
  double g = std::pow(0.001, 1.0 / (f * k.decay));
  long n0 = long(start * tr.sr), len = long(std::min(k.decay, 4.0) * tr.sr);
  double prev = 0, tone = 0;
  const double toneA = 1 - std::exp(-2 * kPi * 6000.0 / tr.sr);
  for (long t = 0; t < len; ++t) {
    double time = double(t) / tr.sr;
    double fi = f * std::pow(2.0, -k.bend * std::exp(-time / 0.06) / 12.0);
    double d = tr.sr / fi - 0.5;  // the averaging filter adds half a sample
    double pos = double(t + m) - d;
    long i0 = long(std::floor(pos));
    double fr = pos - double(i0);
    double x0 = ring[size_t(i0 % m)], x1 = ring[size_t((i0 + 1) % m)];
    double cur = x0 + (x1 - x0) * fr;
    double y = g * 0.5 * (cur + prev);
    prev = cur;
    ring[size_t((t + m) % m)] = y;
    double out = y;
    if (k.buzz > 0) out += k.buzz * (std::abs(y) + 1.5 * y * y * y);  // even and odd overtones
    tone += toneA * (out - tone);  // the body of the instrument rounds off the top
    double fadeIn = std::min(1.0, time / 0.002);
    tr.add(n0 + t, tone * vel * fadeIn);
  }
}

void padNote(Track& tr, double start, double dur, double f, double vel) {
  double attack = std::min(0.5, dur * 0.4), release = 0.8;
  long n0 = long(start * tr.sr), len = long((dur + release) * tr.sr);
  const Wavetable& w = table("pad");
  const double detune[] = {-0.004, 0.0, 0.005};
  double ph[3] = {0, 0.33, 0.71};
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr, v = 0;
    for (int k = 0; k < 3; ++k) {
      ph[k] += f * (1 + detune[k]) / tr.sr;
      v += w.at(ph[k]);
    }
    tr.add(n0 + i, v / 3 * adsr(t, dur, attack, release) * vel);
  }
}

void playNote(Track& tr, Rng& rng, const std::string& instr, double start, double dur, double midi, double vel) {
  double f = midiHz(midi);
  if (instr == "flute" || instr == "reed" || instr == "brass")
    windNote(tr, rng, instr, start, dur, f, vel);
  else if (instr == "bell")
    bellNote(tr, start, f, vel);
  else if (instr == "pad")
    padNote(tr, start, dur, f, vel);
  else
    pluckNote(tr, rng, pluckKind(instr), start, f, vel);
}

// --- Drums ---------------------------------------------------------------------------------------

void drum(Track& tr, Rng& rng, char kind, double start, double vel) {
  long n0 = long(start * tr.sr);
  if (kind == 'D' || kind == 'd') {  // frame drum, low "dum"
    long len = long(0.5 * tr.sr);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / tr.sr;
      phase += (58 + 70 * std::exp(-t / 0.03)) / tr.sr;
      double body = std::sin(2 * kPi * phase) * std::exp(-t / 0.22);
      double click = (rng.uniform() * 2 - 1) * std::exp(-t / 0.004) * 0.3;
      tr.add(n0 + i, (body + click) * vel * (kind == 'D' ? 1.0 : 0.55));
    }
  } else if (kind == 'T' || kind == 't') {  // rim "tek"
    long len = long(0.12 * tr.sr);
    double prev = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / tr.sr;
      double noise = rng.uniform() * 2 - 1;
      double hp = noise - prev;
      prev = noise;
      double tone = std::sin(2 * kPi * 820 * t) * std::exp(-t / 0.025);
      double v = (0.35 * hp * std::exp(-t / 0.02) + 0.5 * tone);
      tr.add(n0 + i, v * vel * (kind == 'T' ? 0.8 : 0.5));
    }
  } else if (kind == 's') {  // shaker
    long len = long(0.09 * tr.sr);
    double prev = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / tr.sr;
      double noise = rng.uniform() * 2 - 1;
      double hp = noise - prev;
      prev = noise;
      double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.03);
      tr.add(n0 + i, hp * env * vel * 0.18);
    }
  } else if (kind != '.') {
    throw std::runtime_error(std::string("unknown drum stroke ") + kind);
  }
}

// --- Effects -------------------------------------------------------------------------------------

// A small reverb (parallel damped combs into two all-passes). For a loop it runs over the track
// twice and keeps the second pass, so the tail of the end rings on over the start.
void reverb(Track& tr, double mix) {
  if (mix <= 0) return;
  const double scale = tr.sr / 44100.0;
  const int combLen[] = {1116, 1188, 1277, 1356, 1422};
  const int apLen[] = {556, 441};
  struct Comb { std::vector<double> b; size_t i = 0; double store = 0; };
  struct AllPass { std::vector<double> b; size_t i = 0; };
  std::vector<Comb> combs;
  for (int l : combLen) combs.push_back({std::vector<double>(size_t(l * scale), 0.0)});
  std::vector<AllPass> aps;
  for (int l : apLen) aps.push_back({std::vector<double>(size_t(l * scale), 0.0)});
  const double feedback = 0.8, damp = 0.3;
  std::vector<double> wet(tr.s.size(), 0.0);
  int passes = tr.loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t n = 0; n < tr.s.size(); ++n) {
      double x = tr.s[n] * 0.12, y = 0;
      for (auto& c : combs) {
        double out = c.b[c.i];
        c.store = out * (1 - damp) + c.store * damp;
        c.b[c.i] = x + c.store * feedback;
        c.i = (c.i + 1) % c.b.size();
        y += out;
      }
      for (auto& a : aps) {
        double buf = a.b[a.i];
        double out = buf - y;
        a.b[a.i] = y + buf * 0.5;
        a.i = (a.i + 1) % a.b.size();
        y = out;
      }
      if (pass == passes - 1) wet[n] = y;
    }
  }
  for (size_t n = 0; n < tr.s.size(); ++n) tr.s[n] = tr.s[n] * (1 - mix * 0.3) + wet[n] * mix;
}

// Removes any DC offset (a one-pole high-pass near 25 Hz), settled over a loop like the reverb.
void dcBlock(Track& tr) {
  double r = 1 - 2 * kPi * 25.0 / tr.sr, x1 = 0, y1 = 0;
  int passes = tr.loop ? 2 : 1;
  std::vector<double> out(tr.s.size());
  for (int pass = 0; pass < passes; ++pass)
    for (size_t n = 0; n < tr.s.size(); ++n) {
      double y = tr.s[n] - x1 + r * y1;
      x1 = tr.s[n];
      y1 = y;
      out[n] = y;
    }
  tr.s = out;
}

// Even loudness across the tracks as far as the peaks allow; nothing is clipped.
void normalise(Track& tr, double targetRms, double ceiling) {
  double sum = 0, peak = 0;
  for (double v : tr.s) sum += v * v, peak = std::max(peak, std::abs(v));
  double rms = std::sqrt(sum / double(std::max<size_t>(1, tr.s.size())));
  if (rms <= 0) return;
  double gain = std::min(targetRms / rms, ceiling / peak);
  for (double& v : tr.s) v *= gain;
}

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

// Adds a part at a loudness set by its level, whatever the instrument's own loudness.
void mixPart(Track& tr, const Track& part, double level) {
  double sum = 0, peak = 0;
  for (double v : part.s) sum += v * v, peak = std::max(peak, std::abs(v));
  double rms = std::sqrt(sum / double(part.s.size()));
  if (rms <= 0) return;
  // Plucked parts are mostly attack: their peaks, not their average, set how loud they may be.
  double gain = level * 0.2 / std::max(rms, peak / 5);
  for (size_t i = 0; i < tr.s.size(); ++i) tr.s[i] += part.s[i] * gain;
}

int jsonInt(const json& j, const char* key, int def) { return j.contains(key) ? j.at(key).get<int>() : def; }
double jsonNum(const json& j, const char* key, double def) { return j.contains(key) ? j.at(key).get<double>() : def; }

Track renderMusic(const json& spec, int sr) {
  const double tempo = spec.at("tempo").get<double>();
  const int bars = spec.at("bars").get<int>();
  const int beatsPerBar = jsonInt(spec, "beatsPerBar", 4);
  if (tempo <= 0 || bars <= 0 || beatsPerBar <= 0 || bars > 64) throw std::runtime_error("bad tempo or bars");
  const double beatSec = 60.0 / tempo;
  const std::vector<int> chords = spec.at("chords").get<std::vector<int>>();
  if (int(chords.size()) != bars) throw std::runtime_error("one chord per bar expected");
  const Scale sc{spec.at("root").get<int>(), scaleSteps(spec.at("scale").get<std::string>())};
  const int n = sc.size();
  Rng rng(spec.at("seed").get<uint64_t>());

  Track tr{sr, true, std::vector<double>(size_t(std::lround(bars * beatsPerBar * beatSec * sr)), 0.0)};
  const double loopSec = double(tr.s.size()) / sr;
  auto at = [&](double beat) { return beat * beatSec; };
  auto humanVel = [&](double v) { return v * rng.range(0.88, 1.0); };

  // Melody.
  const json& mel = spec.at("melody");
  {
    std::string instr = mel.at("instrument").get<std::string>();
    int base = n * jsonInt(mel, "octave", 1);  // degrees above the root
    double level = jsonNum(mel, "level", 0.5);
    auto notes = composeMelody(sc, chords, beatsPerBar, jsonNum(mel, "density", 0.5), rng);
    Track part{sr, true, std::vector<double>(tr.s.size(), 0.0)};
    for (const Note& nt : notes) {
      double dur = at(nt.beats) * (instr == "brass" ? 0.85 : 0.95);
      playNote(part, rng, instr, at(nt.beat), dur, sc.midi(base + nt.degree), humanVel(1.0));
    }
    mixPart(tr, part, level);
  }

  // Accompaniment.
  const json& acc = spec.at("accomp");
  std::string style = acc.at("style").get<std::string>();
  if (style != "none") {
    std::string instr = acc.at("instrument").get<std::string>();
    int base = n * jsonInt(acc, "octave", 0);  // 0: chords in the root's octave
    double level = jsonNum(acc, "level", 0.3);
    Track part{sr, true, std::vector<double>(tr.s.size(), 0.0)};
    for (int b = 0; b < bars; ++b) {
      auto ch = sc.chord(chords[size_t(b)]);
      double barStart = b * beatsPerBar;
      if (style == "arp") {
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int e = 0; e < beatsPerBar * 2; ++e) {
          int o = order[e % 8];
          int deg = o == 3 ? ch[0] + n : ch[size_t(o)];
          playNote(part, rng, instr, at(barStart + e * 0.5), at(0.5), sc.midi(base + deg), humanVel(e % 2 ? 0.7 : 1.0));
        }
      } else if (style == "pulse") {
        for (int beat = 0; beat < beatsPerBar; beat += 2) {
          playNote(part, rng, instr, at(barStart + beat), at(1.6), sc.midi(base + ch[0] - n), humanVel(1.0));
          for (int k = 0; k < 3; ++k)
            playNote(part, rng, instr, at(barStart + beat + 1), at(0.8), sc.midi(base + ch[size_t(k)]), humanVel(0.6));
        }
      } else if (style == "strum") {
        for (int k = 0; k < 3; ++k)
          playNote(part, rng, instr, at(barStart) + 0.03 * k, at(beatsPerBar), sc.midi(base + ch[size_t(k)]), humanVel(0.9));
        playNote(part, rng, instr, at(barStart + beatsPerBar / 2.0), at(beatsPerBar / 2.0), sc.midi(base + ch[0] + n),
                 humanVel(0.6));
      } else if (style == "tanpura") {
        // Pa, Sa, Sa, low Sa: the drone string pattern, one string per beat.
        const int degs[] = {4, n, n, 0};
        for (int beat = 0; beat < beatsPerBar; ++beat)
          playNote(part, rng, instr, at(barStart + beat), at(1), sc.midi(base + degs[beat % 4]), humanVel(0.9));
      } else {
        throw std::runtime_error("unknown accompaniment " + style);
      }
    }
    mixPart(tr, part, level);
  }

  // Pad: the bar's chord held softly.
  if (spec.contains("pad")) {
    double level = jsonNum(spec.at("pad"), "level", 0.1);
    if (level > 0) {
      Track part{sr, true, std::vector<double>(tr.s.size(), 0.0)};
      for (int b = 0; b < bars; ++b)
        for (int deg : sc.chord(chords[size_t(b)]))
          padNote(part, at(b * beatsPerBar), at(beatsPerBar), midiHz(sc.midi(deg)), 1.0);
      mixPart(tr, part, level);
    }
  }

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

  // Drums: one character per sixteenth; the patterns take turns bar by bar.
  const json& drums = spec.at("drums");
  double drumLevel = jsonNum(drums, "level", 0);
  auto patterns = drums.value("patterns", std::vector<std::string>{});
  if (drumLevel > 0 && !patterns.empty()) {
    for (int b = 0; b < bars; ++b) {
      const std::string& p = patterns[size_t(b) % patterns.size()];
      for (size_t s = 0; s < p.size(); ++s)
        drum(tr, rng, p[s], at(b * beatsPerBar + double(s) * beatsPerBar / double(p.size())),
             humanVel(drumLevel * 0.5));
    }
  }

  reverb(tr, jsonNum(spec, "reverb", 0.3));
  dcBlock(tr);
  normalise(tr, 0.1, 0.9);
  return tr;
}

Track renderEffect(const json& spec, int sr) {
  double length = spec.at("length").get<double>();
  if (!(length > 0 && length < 10)) throw std::runtime_error("bad effect length");
  Track tr{sr, false, std::vector<double>(size_t(length * sr), 0.0)};
  Rng rng(7);
  for (const json& n : spec.at("notes")) {
    playNote(tr, rng, n.at("instrument").get<std::string>(), n.at("at").get<double>(), jsonNum(n, "length", 0.2),
             n.at("midi").get<double>(), jsonNum(n, "velocity", 1.0));
  }
  // Fade the last 40 ms so the cut is silent.
  size_t fade = std::min(tr.s.size(), size_t(0.04 * sr));
  for (size_t i = 0; i < fade; ++i) tr.s[tr.s.size() - 1 - i] *= double(i) / double(fade);
  dcBlock(tr);
  double peak = 0;
  for (double v : tr.s) peak = std::max(peak, std::abs(v));
  if (peak > 0)
    for (double& v : tr.s) v *= 0.7 / peak;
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

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  using namespace orvanta::content_gen;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <sounds.json> <name> <out.wav>\n", argv[0]);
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
