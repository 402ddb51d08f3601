#include "tools/sound_effects.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/sound_instruments.h"

namespace orvanta::content_gen {
namespace {

using nlohmann::json;

double num(const json& j, const char* key, double def) { return j.contains(key) ? j.at(key).get<double>() : def; }

// A value that may change over a part: one number, or points spread evenly over the part's length.
// Frequencies glide on a log scale, so a sweep sounds even.
class Contour {
 public:
  Contour(const json& j, const char* key, double def, bool logScale) : log_(logScale) {
    if (!j.contains(key)) {
      pts_ = {def};
    } else if (j.at(key).is_array()) {
      pts_ = j.at(key).get<std::vector<double>>();
    } else {
      pts_ = {j.at(key).get<double>()};
    }
    if (pts_.empty()) throw std::runtime_error(std::string("empty contour ") + key);
    if (log_)
      for (double& p : pts_) {
        if (!(p > 0)) throw std::runtime_error(std::string("frequency contour not above 0: ") + key);
        p = std::log(p);
      }
  }
  double at(double u) const {
    double v;
    if (pts_.size() == 1) {
      v = pts_[0];
    } else {
      double x = std::clamp(u, 0.0, 1.0) * double(pts_.size() - 1);
      size_t i = std::min(size_t(x), pts_.size() - 2);
      v = pts_[i] + (pts_[i + 1] - pts_[i]) * (x - double(i));
    }
    return log_ ? std::exp(v) : v;
  }

 private:
  bool log_;
  std::vector<double> pts_;
};

double white(Rng& rng) { return rng.uniform() * 2 - 1; }

// Attack and release ramps of a part; equal-power (sine) ramps so overlapping noise keeps its
// loudness where a loop's end fades into its start.
double ramps(double t, double dur, double attack, double release) {
  if (t < 0 || t > dur) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (dur - t) / release) : 1.0;
  return std::sin(a * kPi / 2) * std::sin(r * kPi / 2);
}

// A body hitting the ground: a sine falling in pitch and a short dull click of grit.
void thump(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double f0 = num(p, "f0", 110), f1 = num(p, "f1", 45), glide = num(p, "glide", 0.03);
  double decay = num(p, "decay", 0.09), noise = num(p, "noise", 0.4), noiseDecay = num(p, "noiseDecay", 0.02);
  Biquad lp;
  lp.lowpass(tr.sr, num(p, "cutoff", 900), 0.7);
  long len = long(7 * std::max(decay, noiseDecay) * tr.sr);
  double phase = 0;
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr;
    phase += (f1 + (f0 - f1) * std::exp(-t / glide)) / tr.sr;
    double attack = std::min(1.0, t / 0.002);
    double body = std::sin(2 * kPi * phase) * std::exp(-t / decay);
    double grit = lp(white(rng)) * noise * 2.5 * std::exp(-t / noiseDecay);
    tr.add(n0 + i, (body + grit) * attack * level);
  }
}

// Filtered noise with a moving centre: breath, wind of a swing, a splash, a hiss.
void noise(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double dur = num(p, "dur", 0.2), attack = num(p, "attack", dur * 0.3), release = num(p, "release", dur * 0.5);
  double decay = num(p, "decay", 0), q = num(p, "q", 1.5);
  std::string kind = p.value("filter", "bp");
  Contour f(p, "f", 1000, true), amp(p, "amp", 1, false);
  Biquad a, b;
  long len = long(dur * tr.sr);
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr, u = t / dur;
    if (i % 16 == 0) {
      double fc = f.at(u);
      if (kind == "lp") a.lowpass(tr.sr, fc, q), b.lowpass(tr.sr, fc, 0.7);
      else if (kind == "hp") a.highpass(tr.sr, fc, q), b.highpass(tr.sr, fc, 0.7);
      else a.bandpass(tr.sr, fc, q), b.bandpass(tr.sr, fc, q);
    }
    double env = decay > 0 ? std::min(1.0, t / std::max(attack, 1e-3)) * std::exp(-std::max(0.0, t - attack) / decay) *
                                 ramps(t, dur, 0, std::min(release, dur * 0.3))
                           : ramps(t, dur, attack, release);
    double v = b(a(white(rng)));
    tr.add(n0 + i, v * env * amp.at(u) * level * (kind == "bp" ? 3.0 : 1.0));
  }
}

// Many tiny impacts: gravel, twigs, the crumbs of a clod, the patter of a rolling stone.
void grains(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double dur = num(p, "dur", 0.2), rate = num(p, "rate", 60), spread = num(p, "spread", 0.7);
  double q = num(p, "q", 2.5), grainDecay = num(p, "grainDecay", 0.006);
  Contour f(p, "f", 2500, true), amp(p, "amp", 1, false);
  long count = std::max(1L, std::lround(rate * dur));
  long grainLen = long(6 * grainDecay * tr.sr);
  for (long g = 0; g < count; ++g) {
    double t0 = rng.uniform() * dur, u = t0 / dur;
    double fc = f.at(u) * std::pow(2.0, (rng.uniform() * 2 - 1) * spread);
    double a = amp.at(u) * rng.range(0.3, 1.0);
    Biquad bp;
    bp.bandpass(tr.sr, fc, q);
    long start = n0 + long(t0 * tr.sr);
    for (long i = 0; i < grainLen; ++i) {
      double t = double(i) / tr.sr;
      double env = std::min(1.0, t / 0.0005) * std::exp(-t / grainDecay);
      tr.add(start + i, bp(white(rng)) * env * a * level * 2.5);
    }
  }
}

struct Vowel {
  std::array<double, 3> f;
};

Vowel vowel(const std::string& v) {
  static const std::map<std::string, Vowel> vowels = {
      {"a", {{730, 1090, 2440}}}, {"o", {{500, 850, 2400}}}, {"u", {{320, 750, 2250}}},
      {"e", {{530, 1840, 2480}}}, {"i", {{290, 2250, 3000}}}, {"y", {{400, 1400, 2300}}},
      {"ae", {{660, 1720, 2410}}}, {"m", {{250, 1100, 2300}}}};
  auto it = vowels.find(v);
  if (it == vowels.end()) throw std::runtime_error("unknown vowel " + v);
  return it->second;
}

// A throat: a buzzing source (its period jittered, every other period weaker for a growl's rattle)
// through three formant resonances that glide from vowel to vowel.
void voice(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double dur = num(p, "dur", 0.4), attack = num(p, "attack", 0.03), release = num(p, "release", dur * 0.4);
  double rough = num(p, "rough", 0), jitter = num(p, "jitter", 0.01), breath = num(p, "breath", 0.1);
  double scale = num(p, "formantScale", 1), rattle = num(p, "rattle", 0), nasal = num(p, "nasal", 0);
  Contour f0(p, "f0", 120, true), amp(p, "amp", 1, false);
  std::vector<Vowel> vs;
  for (const auto& v : p.value("vowels", std::vector<std::string>{"a"})) vs.push_back(vowel(v));
  if (vs.empty()) throw std::runtime_error("voice without vowels");
  std::array<Biquad, 3> formant;
  const double gains[3] = {1.0, 0.55, 0.28};
  Biquad nasalBand;
  nasalBand.bandpass(tr.sr, 280 * scale, 3);
  long len = long(dur * tr.sr);
  double phase = 0, periodAmp = 1, wander = 0, rattlePhase = rng.uniform(), tilt = 0;
  bool odd = false;
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr, u = t / dur;
    if (i % 32 == 0) {
      double x = u * double(vs.size() - 1);
      size_t k = std::min(size_t(x), vs.size() > 1 ? vs.size() - 2 : 0);
      double fr = vs.size() > 1 ? x - double(k) : 0;
      const Vowel& a = vs[k];
      const Vowel& b = vs[std::min(k + 1, vs.size() - 1)];
      for (int j = 0; j < 3; ++j) {
        double fc = (a.f[size_t(j)] + (b.f[size_t(j)] - a.f[size_t(j)]) * fr) * scale;
        formant[size_t(j)].bandpass(tr.sr, fc, fc / (50 + 0.06 * fc));
      }
    }
    wander = wander * 0.999 + white(rng) * 0.001;
    double f = f0.at(u) * (1 + jitter * wander * 30);
    double dphi = f / tr.sr;
    phase += dphi;
    if (phase >= 1) {
      phase -= 1;
      odd = !odd;
      periodAmp = (odd ? 1 - 0.75 * rough : 1.0) * (1 - 0.3 * rough * rng.uniform());
    }
    // Sawtooth with its step smoothed (polyBLEP), so high voices do not alias.
    double saw = 2 * phase - 1;
    if (phase < dphi) {
      double x = phase / dphi;
      saw -= x + x - x * x - 1;
    } else if (phase > 1 - dphi) {
      double x = (phase - 1) / dphi;
      saw -= x * x + x + x + 1;
    }
    tilt += 0.35 * (saw - tilt);  // a throat is duller than a sawtooth
    double src = tilt * periodAmp + white(rng) * breath;
    if (rattle > 0) {
      rattlePhase += rattle * (1 + 0.3 * white(rng)) / tr.sr;
      src *= 1 - 0.5 * rough * (1 + std::sin(2 * kPi * rattlePhase));
    }
    double out = 0;
    for (int j = 0; j < 3; ++j) out += formant[size_t(j)](src) * gains[j];
    out += nasal * nasalBand(src);
    tr.add(n0 + i, out * ramps(t, dur, attack, release) * amp.at(u) * level * 4.5);
  }
}

// A taut string let go: harmonics dying fast at the top, the pitch sagging as the string settles.
void twang(Track& tr, const json& p, long n0, double level) {
  double f = num(p, "f", 180), decay = num(p, "decay", 0.25), bend = num(p, "bend", 0.06);
  long len = long(6 * decay * tr.sr);
  std::array<double, 10> phases{};
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr, v = 0;
    double fi = f * (1 + bend * std::exp(-t / 0.02));
    for (int h = 1; h <= 10; ++h) {
      phases[size_t(h - 1)] += fi * h / tr.sr;
      if (fi * h > tr.sr * 0.45) continue;
      v += std::sin(2 * kPi * phases[size_t(h - 1)]) / h * std::exp(-t * std::sqrt(double(h)) / decay);
    }
    tr.add(n0 + i, v * std::min(1.0, t / 0.001) * level * 0.6);
  }
}

// Wood or stone struck: a few inharmonic modes and a click.
void knock(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double f = num(p, "f", 600), decay = num(p, "decay", 0.05);
  auto ratios = p.value("ratios", std::vector<double>{1, 2.32, 4.25, 6.63});
  long len = long(7 * decay * tr.sr);
  Biquad hp;
  hp.highpass(tr.sr, 2000, 0.7);
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr, v = 0;
    for (size_t k = 0; k < ratios.size(); ++k)
      if (f * ratios[k] < tr.sr * 0.45)
        v += std::sin(2 * kPi * f * ratios[k] * t) * std::exp(-t * double(k + 1) / decay) / double(k + 1);
    v += hp(white(rng)) * std::exp(-t / 0.002) * 0.8;
    tr.add(n0 + i, v * std::min(1.0, t / 0.0005) * level);
  }
}

// A low roar of something heavy moving, pulsing with its turning.
void rumble(Track& tr, Rng& rng, const json& p, long n0, double level, double loopSec) {
  double dur = num(p, "dur", 1), attack = num(p, "attack", 0.05), release = num(p, "release", 0.1);
  double mod = num(p, "mod", 0), depth = num(p, "depth", 0.5);
  // In a loop the pulse turns a whole number of times, so it meets itself at the seam.
  if (loopSec > 0 && mod > 0) mod = std::max(1.0, std::round(mod * loopSec)) / loopSec;
  Biquad a, b;
  a.lowpass(tr.sr, num(p, "cutoff", 150), 0.9);
  b.lowpass(tr.sr, num(p, "cutoff", 150), 0.7);
  long len = long(dur * tr.sr);
  double wobble = rng.uniform();
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr;
    double pulse = 1 - depth * (0.5 + 0.5 * std::sin(2 * kPi * (mod * t + wobble)));
    tr.add(n0 + i, b(a(white(rng))) * pulse * ramps(t, dur, attack, release) * level * 4);
  }
}

// Wood rubbing on wood: a stick-slip pulse train ringing the resonances of the planks.
void creak(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double dur = num(p, "dur", 0.4), attack = num(p, "attack", 0.03), release = num(p, "release", 0.08);
  Contour rate(p, "rate", 40, true);
  auto fs = p.value("f", std::vector<double>{620, 1350, 2500});
  std::vector<Biquad> res(fs.size());
  for (size_t k = 0; k < fs.size(); ++k) res[k].bandpass(tr.sr, fs[k], 14);
  long len = long(dur * tr.sr);
  double phase = 0;
  for (long i = 0; i < len; ++i) {
    double t = double(i) / tr.sr;
    phase += rate.at(t / dur) / tr.sr;
    double x = 0;
    if (phase >= 1) {
      phase -= 1;
      x = rng.range(0.5, 1.0);
    }
    double v = 0;
    for (auto& r : res) v += r(x);
    tr.add(n0 + i, v * ramps(t, dur, attack, release) * level * 6);
  }
}

// Air pockets leaving mud: short sine chirps rising as each bubble closes.
void bubbles(Track& tr, Rng& rng, const json& p, long n0, double level) {
  double dur = num(p, "dur", 0.3), f0 = num(p, "f0", 250), f1 = num(p, "f1", 700);
  long count = std::lround(num(p, "count", 6));
  for (long c = 0; c < count; ++c) {
    double t0 = rng.uniform() * dur, f = f0 * std::pow(f1 / f0, rng.uniform()), life = rng.range(0.02, 0.06);
    long start = n0 + long(t0 * tr.sr), len = long(life * 4 * tr.sr);
    double phase = 0, a = rng.range(0.4, 1.0);
    for (long i = 0; i < len; ++i) {
      double t = double(i) / tr.sr;
      phase += f * (1 + 0.8 * t / life) / tr.sr;
      tr.add(start + i, std::sin(2 * kPi * phase) * std::min(1.0, t / 0.002) * std::exp(-t / life) * a * level);
    }
  }
}

}  // namespace

Track renderEffect(const json& spec, int sr) {
  double length = spec.at("length").get<double>();
  if (!(length > 0 && length < 10)) throw std::runtime_error("bad effect length");
  const bool loop = spec.value("loop", false);
  // A one-shot opens with a few milliseconds of silence: the encoder smears a sharp attack a little
  // ahead of itself, and that smear must not start the file with a step.
  const double lead = loop ? 0 : kOneShotLeadSec;
  Track tr{sr, loop, std::vector<double>(size_t((length + lead) * sr), 0.0)};
  Rng rng(spec.value("seed", uint64_t(7)));
  const json& parts = spec.contains("parts") ? spec.at("parts") : spec.at("notes");
  for (const json& p : parts) {
    double at = num(p, "at", 0) + lead, level = num(p, "level", 1);
    long n0 = long(at * sr);
    std::string kind = p.value("p", "note");
    if (kind == "note")
      playNote(tr, rng, p.at("instrument").get<std::string>(), at, num(p, "length", 0.2), p.at("midi").get<double>(),
               num(p, "velocity", 1.0) * level);
    else if (kind == "thump") thump(tr, rng, p, n0, level);
    else if (kind == "noise") noise(tr, rng, p, n0, level);
    else if (kind == "grains") grains(tr, rng, p, n0, level);
    else if (kind == "voice") voice(tr, rng, p, n0, level);
    else if (kind == "twang") twang(tr, p, n0, level);
    else if (kind == "knock") knock(tr, rng, p, n0, level);
    else if (kind == "rumble") rumble(tr, rng, p, n0, level, loop ? length : 0);
    else if (kind == "creak") creak(tr, rng, p, n0, level);
    else if (kind == "bubbles") bubbles(tr, rng, p, n0, level);
    else throw std::runtime_error("unknown effect part " + kind);
  }
  dcBlock(tr);
  if (!loop) {
    // The last 30 ms fade out, so a tail cut by the length ends in silence.
    size_t fade = std::min(tr.s.size(), size_t(0.03 * sr));
    for (size_t i = 0; i < fade; ++i) tr.s[tr.s.size() - 1 - i] *= double(i) / double(fade);
  }
  double peak = 0;
  for (double v : tr.s) peak = std::max(peak, std::abs(v));
  if (!(peak > 0)) throw std::runtime_error("silent effect");
  for (double& v : tr.s) v *= kEffectPeak / peak;
  return tr;
}

}  // namespace orvanta::content_gen
