// Landscape: seamless ridges for backdrop layers, the ground's edges (pit lips, the strip along
// hilly terrain), the moor and the generic slope.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

// Backdrop layers: 1536 × 768 and seamless sideways, so every wave has whole periods.
inline constexpr int kBackdropW = 1536, kBackdropH = 768;

// A sum of sines {periods across `width`, amplitude, phase}.
using Wave = std::vector<std::array<double, 3>>;
double wave(double x, const Wave& terms, double width = kBackdropW);
// The area under base + wave(x) down to `bottom`, across the backdrop, as a path.
void ridge(cairo_t* cr, double base, const Wave& terms, double bottom);
// Draws `draw(dx)` three times, shifted by a period either side, so shapes wrap at the edges.
void wrapped(double width, const std::function<void(double)>& draw);

// The earth of a theme's near layer, shared by its pit lips and its ground strip.
struct EarthStyle {
  Rgba top, middle, bottom;            // the soil's gradient at 0, 0.25 and 1
  Rgba pebbleLight, pebbleDark;        // buried stones
  Rgba rockFace;                       // rocks jutting from a pit's face
  Rgba cover, coverTuft;               // the band on top (grass, sand crust) and its tufts
  Rgba ink;
  uint64_t seed = 4401;                // the left lip's seed; the right one's is seed + 1
  // Optional: draws the cover's tufts along the lip from x0 to x1 on the line y instead of grass.
  std::function<void(cairo_t*, Rng&, double x0, double x1, double y)> tufts;
};
// A pit's left lip (the right one is its mirror), 200 × 1024 like the near layer so that row 350
// lies on the ground at the pit's edge; the edge runs down the middle column.
void pitLip(const Sink& sink, const std::string& name, bool mirrored, const EarthStyle& st);
// The strip laid along hilly terrain, 256 × 128, the terrain line at row 48; it tiles sideways.
void groundStrip(const Sink& sink, const std::string& name, const EarthStyle& st);

// The moor: 880 × 420, water line at row 335; what stands in the water is the theme's.
inline constexpr int kMoorW = 880, kMoorH = 420;
inline constexpr double kMoorWaterLine = 335;
struct MoorStyle {
  Rgba waterTop, waterMid, waterDeep;
  Rgba ripple, glint;
  uint64_t seed = 31;
};
// Water with faded ends and ripples; `plants(cr, rng)` then draws what grows out of it.
void moor(const Sink& sink, const std::string& name, const MoorStyle& st,
          const std::function<void(cairo_t*, Rng&)>& plants);

// The generic slope: an 820 × 340 hill whose top the game stands on at (topX, topY).
inline constexpr int kSlopeW = 820, kSlopeH = 340;
// The hill's outline, from the bottom left over the top to the bottom right (lift raises it).
void slopeOutline(cairo_t* cr, double topX, double topY, double lift, bool close);

}  // namespace orvanta::art
