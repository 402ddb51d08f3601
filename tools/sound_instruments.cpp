/*
 * Computes notes, drum strokes and reverb sample by sample. A pitched note enters through
 * playNote, which turns the MIDI number into a frequency and picks a voice; drum strokes have
 * their own entry, and both hand their samples to the track's add. Winds, pads and the brass blend
 * read shared wavetables built on first use, while bells and plucked strings compute their own
 * waveforms. Winds, strings and drums draw from the caller's Rng, so the order and length of notes
 * decide the noise that later ones get. The reverb rewrites the track's samples in place, so it
 * must run after the notes it should colour.
 */
#include "tools/sound_instruments.h"

#include <array>
#include <map>
#include <stdexcept>

namespace orvanta::content_gen {

// The table has one point more than kSize, so at() can interpolate past the last step without
// wrapping. Scaling by the peak makes the loudest point 1 whatever the amplitudes add up to; at
// least one amplitude must be non-zero, because the peak is a divisor.
Wavetable::Wavetable(const std::vector<double>& harmonics) : t_(kSize + 1) {
  for (int i = 0; i <= kSize; ++i) {
    double x = 2 * kPi * i / kSize, v = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(double(h + 1) * x);
    t_[size_t(i)] = v;
  }
  double peak = 0;
  for (double v : t_) peak = std::max(peak, std::abs(v));
  for (double& v : t_) v /= peak;
}

// Whole cycles are dropped, so callers may let the phase grow: 1.25 becomes 0.25, which is table
// position 1024.
double Wavetable::at(double phase) const {
  double p = (phase - std::floor(phase)) * kSize;
  int i = int(p);
  double f = p - i;
  return t_[size_t(i)] + (t_[size_t(i) + 1] - t_[size_t(i)]) * f;
}

// The tables are built once, on the first call, and live until the program ends, so callers may
// keep the reference. An unknown name throws std::out_of_range.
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

namespace {

// --- Voices --------------------------------------------------------------------------------------

// Sustained wind voices: a wavetable with a little vibrato and breath.
void windNote(Track& tr, Rng& rng, const std::string& kind, double start, double dur, double f, double vel) {
  const bool flute = kind == "flute", brass = kind == "brass";
  double attack = flute ? 0.06 : brass ? 0.05 : 0.04, release = flute ? 0.16 : 0.12;
  // The note sounds past dur by its release, so it overlaps whatever starts at its end.
  long n0 = long(start * tr.sr), len = long((dur + release) * tr.sr);
  double phase = 0, breath = 0, vibPhase = rng.uniform();
  const Wavetable& main = table(brass ? "brass_dark" : kind);
  const Wavetable* bright = brass ? &table("brass_bright") : nullptr;
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr;
    // No vibrato for the first 0.18 s, then it grows to full depth at 0.48 s; short notes stay
    // straight.
    double vibDepth = std::min(1.0, std::max(0.0, (t - 0.18) / 0.3)) * (flute ? 0.006 : 0.004);
    double fi = f * (1 + vibDepth * std::sin(2 * kPi * (5.2 * t + vibPhase)));
    // Adding up the phase keeps the wave continuous while the vibrato moves the frequency;
    // computing it as fi * t would distort the pitch.
    phase += fi / tr.sr;
    double env = adsr(t, dur, attack, release);
    double v = main.at(phase);
    // The share of the bright table climbs from 0 to 1 in 80 ms, then sinks to 0.65 by 0.38 s.
    if (bright) {
      // The horn opens up in the attack and settles.
      double b = t < 0.08 ? t / 0.08 : 1.0 - 0.35 * std::min(1.0, (t - 0.08) / 0.3);
      v = v * (1 - b) + bright->at(phase) * b;
    }
    if (flute) {
      // Smoothing dulls the white noise to a breath. It is strongest at the onset and settles to
      // 40% of that level.
      breath = breath * 0.7 + (rng.uniform() - 0.5) * 0.3;
      v += breath * 0.25 * (0.4 + 0.6 * std::exp(-t / 0.1));
    }
    tr.add(n0 + i, v * env * vel);
  }
}

// Struck bell: inharmonic partials, each dying away at its own rate.
void bellNote(Track& tr, double start, double f, double vel) {
  // The three arrays run in parallel, one entry a partial. A bell takes no duration: it rings
  // until its partials have died away.
  const double ratio[] = {1, 2.0, 2.76, 4.07, 5.4};
  const double amp[] = {1, 0.45, 0.35, 0.2, 0.12};
  const double decay[] = {1.6, 1.1, 0.8, 0.5, 0.3};
  long n0 = long(start * tr.sr);
  for (int p = 0; p < 5; ++p) {
    double fp = f * ratio[p];
    // Partials near half the sample rate would alias, so they are dropped: at 44100 Hz the limit
    // is 19845, and a 4000 Hz bell loses its 5.4 partial (21600) but keeps 4.07 (16280).
    if (fp > tr.sr * 0.45) continue;
    // Rotating phasor for the sine, per-sample decay factor; runs until -60 dB.
    long len = long(6.9 * decay[p] * tr.sr);
    double w = 2 * kPi * fp / tr.sr, c = std::cos(w), s = std::sin(w), x = 1, y = 0;
    double fall = std::exp(-1.0 / (decay[p] * tr.sr)), env = 0.35 * vel * amp[p];
    for (long i = 0; i < len; ++i) {
      double attack = std::min(1.0, double(i) / (0.002 * tr.sr));
      tr.add(n0 + i, env * attack * y);
      // The new x waits in nx because y still needs the old one.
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

// Values follow the field order: decay, brightness, buzz, bend. playNote sends every name it does
// not know here, so this throw is what reports a misspelt instrument.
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
  // The ring must hold the longest delay, which comes at the strike when the bend is deepest. A
  // guqin at 220 Hz and 44100 Hz starts near 213.7 Hz, a delay of 206.3 samples, so m is 210; the
  // spare slots leave room for interpolation.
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
  // The averaging filter in the loop passes a constant offset unweakened, so one left in the burst
  // would fade only as slowly as g allows.
  double mean = 0;
  for (double v : ring) mean += v;
  mean /= double(m);
  for (double& v : ring) v -= mean;
  // The loss for one trip round the string. A harp at 220 Hz makes 484 trips in its 2.2 s, so g is
  // about 0.986 and 484 of them multiply to 0.001, or -60 dB.
  double g = std::pow(0.001, 1.0 / (f * k.decay));
  long n0 = long(start * tr.sr), len = long(std::min(k.decay, 4.0) * tr.sr);
  double prev = 0, tone = 0;
  const double toneA = 1 - std::exp(-2 * kPi * 6000.0 / tr.sr);
  for (long t = 0; t < len; ++t) {
    double time = double(t) / tr.sr;
    double fi = f * std::pow(2.0, -k.bend * std::exp(-time / 0.06) / 12.0);
    double d = tr.sr / fi - 0.5;  // the averaging filter adds half a sample
    // Adding m keeps the position positive during the first round, when it reads the noise burst.
    double pos = double(t + m) - d;
    long i0 = long(std::floor(pos));
    double fr = pos - double(i0);
    double x0 = ring[size_t(i0 % m)], x1 = ring[size_t((i0 + 1) % m)];
    double cur = x0 + (x1 - x0) * fr;
    double y = g * 0.5 * (cur + prev);
    prev = cur;
    // Only the plain string goes back into the ring. Buzz and tone shape the output alone; fed
    // back, they would build up with each round and change the decay.
    ring[size_t((t + m) % m)] = y;
    double out = y;
    if (k.buzz > 0) out += k.buzz * (std::abs(y) + 1.5 * y * y * y);  // even and odd overtones
    tone += toneA * (out - tone);  // the body of the instrument rounds off the top
    double fadeIn = std::min(1.0, time / 0.002);
    tr.add(n0 + t, tone * vel * fadeIn);
  }
}

}  // namespace

void padNote(Track& tr, double start, double dur, double f, double vel) {
  // A short pad gives at most 40% of its length to the attack: 0.5 s rises in 0.2 s.
  double attack = std::min(0.5, dur * 0.4), release = 0.8;
  long n0 = long(start * tr.sr), len = long((dur + release) * tr.sr);
  const Wavetable& w = table("pad");
  // At 220 Hz the three voices run at 219.12, 220 and 221.1 Hz and beat slowly against each other.
  // Their staggered starting phases keep them from lining up at the onset.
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

// dur matters only to winds and pads; bells and plucked strings ring for their own decay time.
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
      // The pitch drops from 128 Hz towards 58 Hz with a 30 ms time constant, which gives the
      // stroke its thump.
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
      // The difference of neighbouring noise samples is a simple high-pass, leaving a dry rattle
      // without low rumble.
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
    // A rest passes through without writing a sample or drawing from the Rng; any other unknown
    // stroke throws.
    throw std::runtime_error(std::string("unknown drum stroke ") + kind);
  }
}

// --- Effects -------------------------------------------------------------------------------------

// A small reverb (parallel damped combs into two all-passes). For a loop it runs over the track
// twice and keeps the second pass, so the tail of the end rings on over the start.
void reverb(Track& tr, double mix) {
  if (mix <= 0) return;
  // The delay lengths are counted at 44100 Hz and scaled to keep their times: at 48000 Hz, 1116
  // becomes 1214.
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
        // The low-pass inside the feedback makes treble fade sooner than bass. Its gain never
        // exceeds 1, so the loop stays below 0.8 and dies out.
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
      // The wet signal is kept apart because a loop's second pass must read the dry track again;
      // the delay lines carry over from the first pass.
      if (pass == passes - 1) wet[n] = y;
    }
  }
  // The dry part gives way only a little: a mix of 0.5 keeps 0.85 of it and adds half the wet
  // signal.
  for (size_t n = 0; n < tr.s.size(); ++n) tr.s[n] = tr.s[n] * (1 - mix * 0.3) + wet[n] * mix;
}


}  // namespace orvanta::content_gen
