// The primal theme's own motifs: fur costume pieces, the painted caves, hide flags, the totem, the
// exam slab, the hunter's icons and pickups and the camp fire of the middle layer.
#pragma once

#include <string>

#include "tools/art/kit/weapons.h"

namespace orvanta::art::primal {

// A people's furs: the hide's colours and the hair.
struct Furs {
  Rgba fur, furDark, spots, hair;
  bool beard = false, headband = false;
  Rgba band{};
};
Costume furCostume(const Furs& f, Weapon weapon);

void cave(const Sink& sink, const std::string& name, bool exit);
void flag(const Sink& sink, const std::string& name, Rgba banner, bool exam);
void totem(const Sink& sink, const std::string& name);
void examSkin(const Sink& sink, const std::string& name);
void icons(const Sink& sink);
void pickups(const Sink& sink, const std::string& scrollName);
void campFire(cairo_t* cr, int i);

}  // namespace orvanta::art::primal
