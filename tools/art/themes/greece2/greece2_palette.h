// The archaic Greek theme's colours: warm limestone and whitewashed walls, terracotta roof tiles,
// black-figure pottery of orange clay, the deep blue of the Aegean, grey-green olives and dark
// cypresses, the bronze of rams and shields; outlined in a warm near-black.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece2::palette {

inline constexpr Rgba kInk = hex(0x22160E), kNone = hex(0x000000, 0);
// Stone, plaster and tiles.
inline constexpr Rgba kLimeLit = hex(0xF0E4C6), kLime = hex(0xD8C8A0), kLimeShade = hex(0xAE9C76);
inline constexpr Rgba kLimeDark = hex(0x7A6C50), kJoint = hex(0x7A6A4C, 0.5);
inline constexpr Rgba kPlaster = hex(0xF4EEDC), kPlasterShade = hex(0xD2C8AE);
inline constexpr Rgba kTile = hex(0xB8583A), kTileShade = hex(0x86381E), kTileLit = hex(0xD87A52);
inline constexpr Rgba kDoorDark = hex(0x24160E), kTimber = hex(0x8A5A32), kTimberDark = hex(0x5C3A1E);
inline constexpr Rgba kTimberLit = hex(0xB07E4E);
// Painted bands and pottery.
inline constexpr Rgba kClay = hex(0xD0783C), kClayLit = hex(0xE4975A), kClayShade = hex(0xA45626);
inline constexpr Rgba kGlaze = hex(0x1E1410), kRed = hex(0xA8302A), kRedShade = hex(0x78201C);
inline constexpr Rgba kBlue = hex(0x2E5C8E), kBlueShade = hex(0x1E3E66), kOchre = hex(0xD8A64A);
// Metal.
inline constexpr Rgba kBronze = hex(0xC28A40), kBronzeLit = hex(0xE8B868), kBronzeShade = hex(0x8A5C24);
// Parchment.
inline constexpr Rgba kSheetLight = hex(0xF5ECD4), kSheetDark = hex(0xE4D6B2), kSheetFibre = hex(0xC4AE84, 0.3);
// Earth and plants.
inline constexpr Rgba kEarthLit = hex(0xD8B47A), kEarth = hex(0xB88E58), kEarthShade = hex(0x8E6A3E);
inline constexpr Rgba kEarthDeep = hex(0x5E4428), kEarthDark = hex(0x302214), kPebble = hex(0xCCBE9C);
inline constexpr Rgba kGrass = hex(0x8A9A48), kGrassDry = hex(0xB8A85A), kGrassLit = hex(0xA8B85E);
inline constexpr Rgba kOlive = hex(0x6E8458), kOliveLit = hex(0xA4B48A), kOliveBark = hex(0x6E5A46);
inline constexpr Rgba kOliveFruit = hex(0x3A3030);
inline constexpr Rgba kCypress = hex(0x2E5034), kCypressLit = hex(0x4E7450), kCypressDark = hex(0x1C3422);
inline constexpr Rgba kPlaneLeaf = hex(0x5E8A3E), kPlaneLeafLit = hex(0x92BA5E), kPlaneBark = hex(0xC2B496);
inline constexpr Rgba kBarkDark = hex(0x4E3A28), kRush = hex(0x8AA048), kRushDark = hex(0x5E7432);
// Sea.
inline constexpr Rgba kSeaTop = hex(0x4A9AC0), kSea = hex(0x22689A), kSeaDeep = hex(0x0E3458);
inline constexpr Rgba kSeaGlint = hex(0xE2F2FA, 0.7), kSeaRipple = hex(0x9CD0E6, 0.55), kFoam = hex(0xF4FAFC, 0.8);
inline constexpr Rgba kSail = hex(0xEFE4CA), kHull = hex(0x3A2A1E), kHullLit = hex(0x6A4A30);
// Sky, mountains and the far plain.
inline constexpr Rgba kSkyTop = hex(0x3E7EC6), kSkyMid = hex(0x94C2E8), kSkyHaze = hex(0xEEE2C4);
inline constexpr Rgba kSun = hex(0xFFF8E0), kSunGlow = hex(0xFFECB0, 0.8);
inline constexpr Rgba kMountFar = hex(0x8C9AB8), kMountMid = hex(0x76849E), kSnow = hex(0xF2F4F8);
inline constexpr Rgba kSnowShade = hex(0xC6D0E0), kFoothill = hex(0x9C9478), kPlainFar = hex(0xB2AE78);
inline constexpr Rgba kPlain = hex(0x9EA062), kHills = hex(0x9A9A62), kHillsShade = hex(0x7E8050);
inline constexpr Rgba kCityLit = hex(0xEDE2C8), kCityShade = hex(0xC4B494);
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x48361E), kChasmDeep = hex(0x140E08);

}  // namespace orvanta::art::greece2::palette
