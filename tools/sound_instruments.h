// The instruments of the music and of the tuned effects: winds, bells, plucked strings, pads and
// drums, each written into a track at a start time.
#pragma once

#include <string>

#include "tools/sound_dsp.h"

namespace orvanta::content_gen {

// One period of a band-limited waveform from its harmonic amplitudes.
class Wavetable {
 public:
  explicit Wavetable(const std::vector<double>& harmonics);
  double at(double phase) const;  // phase in cycles

 private:
  static constexpr int kSize = 4096;
  std::vector<double> t_;
};

// A named table: "flute", "reed", "brass_dark", "brass_bright", "pad".
const Wavetable& table(const std::string& name);

// instr: flute, reed, brass, bell, pad, harp, lyre, oud, sitar, tanpura, guqin.
void playNote(Track& tr, Rng& rng, const std::string& instr, double start, double dur, double midi, double vel);
void padNote(Track& tr, double start, double dur, double f, double vel);
// kind: D/d frame drum, T/t rim, s shaker, '.' rest.
void drum(Track& tr, Rng& rng, char kind, double start, double vel);
void reverb(Track& tr, double mix);

}  // namespace orvanta::content_gen
