// The Mesopotamia theme's colours: sun-baked mud brick and black bitumen, the green-brown water of
// the two rivers, reeds and date palms, white fleece, bronze and the blue glaze of Babylon,
// outlined in a dark clay brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::mesopotamia::palette {

inline constexpr Rgba kInk = hex(0x2B1A0E), kNone = hex(0x000000, 0);
// People.
inline constexpr Rgba kSkin = hex(0xB0733F), kSkinBack = hex(0x8C5630), kLips = hex(0x6A3418);
inline constexpr Rgba kHair = hex(0x1E1410), kHairShine = hex(0x4A3A30), kStubble = hex(0x5A3A22, 0.55);
inline constexpr Rgba kFleece = hex(0xEFE6CE), kFleeceShade = hex(0xB8A880), kFleeceDun = hex(0xCDB98A);
inline constexpr Rgba kBandRed = hex(0xA63A24), kLapis = hex(0x2E4F9E), kGold = hex(0xD9A838);
inline constexpr Rgba kLeather = hex(0x7E5430), kLeatherDark = hex(0x553719), kCloak = hex(0x8E5A34);
// Weapons.
inline constexpr Rgba kBronze = hex(0xB9843C), kBronzeLit = hex(0xEEC474), kBronzeDark = hex(0x744A1C);
inline constexpr Rgba kShaft = hex(0x94683A), kBowWood = hex(0x734624), kString = hex(0xE6DABE);
// The lion.
inline constexpr Rgba kLion = hex(0xC9994E), kLionBack = hex(0x9A7034), kLionBelly = hex(0xE8D2A0);
inline constexpr Rgba kMane = hex(0x8A5624), kManeDark = hex(0x5A3414), kMaw = hex(0x7A2A22), kFang = hex(0xF4EEDC);
inline constexpr Rgba kEye = hex(0xE0B030);
// Mud brick, baked brick, bitumen, glaze.
inline constexpr Rgba kBrickLit = hex(0xD4AC74), kBrick = hex(0xBC915A), kBrickShade = hex(0x8E6A3E);
inline constexpr Rgba kBaked = hex(0xB0683C), kBakedShade = hex(0x82482A), kJoint = hex(0x6A4A2A, 0.55);
inline constexpr Rgba kBitumen = hex(0x231C18), kGlaze = hex(0x2C5AA0), kGlazeLit = hex(0x4A7CC4);
inline constexpr Rgba kGlazeYellow = hex(0xE0B048), kDoorDark = hex(0x1E140C);
// Clay tablets and cuneiform.
inline constexpr Rgba kClayLit = hex(0xE0C08C), kClay = hex(0xC9A26A), kClayShade = hex(0x9A7646);
inline constexpr Rgba kWedge = hex(0x6E4E2C);
// Earth of the plain.
inline constexpr Rgba kSilt = hex(0xC7A56E), kSiltLit = hex(0xE2C48E), kSiltShade = hex(0xA2804C);
inline constexpr Rgba kSiltDeep = hex(0x6E5232), kSiltDark = hex(0x35261A), kCrack = hex(0x8A6A40, 0.6);
inline constexpr Rgba kDryGrass = hex(0xA49A50), kGrass = hex(0x7E9640);
// Plants.
inline constexpr Rgba kReed = hex(0x7A9A44), kReedDark = hex(0x526E2C), kReedDry = hex(0xC8B46E);
inline constexpr Rgba kPlume = hex(0xB89E6E), kPlumeLight = hex(0xDCC89A);
inline constexpr Rgba kPalmLeaf = hex(0x4E8434), kPalmLeafLight = hex(0x78A846), kPalmTrunk = hex(0x8A6238);
inline constexpr Rgba kPalmTrunkDark = hex(0x5A3E22), kDates = hex(0xA8501E), kTamarisk = hex(0x6E8E5A);
inline constexpr Rgba kTamariskLight = hex(0x9CB47A), kBark = hex(0x6E5238);
// Water.
inline constexpr Rgba kRiverTop = hex(0x6E9A8A), kRiver = hex(0x4A786A), kRiverDeep = hex(0x203A34);
inline constexpr Rgba kRiverGlint = hex(0xD6EAD8, 0.6), kRiverRipple = hex(0x9CC4B0, 0.55);
// Sky and far lands.
inline constexpr Rgba kSkyTop = hex(0x6A9CC8), kSkyMid = hex(0xB2CCD8), kSkyHaze = hex(0xEAD8B0);
inline constexpr Rgba kSun = hex(0xFFF4D6), kSunGlow = hex(0xFFE4A0, 0.8);
inline constexpr Rgba kFarPlain = hex(0xD8BE8C), kFarPlainShade = hex(0xC4A676), kFarCity = hex(0xC8A878);
inline constexpr Rgba kFarCityShade = hex(0xAE8E60), kFarCourse = hex(0x9A7A50, 0.45), kFarPalm = hex(0x7E9468);
inline constexpr Rgba kFields = hex(0x94AE5A), kFieldsDark = hex(0x6E8A40), kBank = hex(0x9A8456);
inline constexpr Rgba kChasmTop = hex(0x4E3A24, 0), kChasm = hex(0x3E2E1C), kChasmDeep = hex(0x120C06);
// Fire.
inline constexpr Rgba kFlameOuter = hex(0xE0501E), kFlameMid = hex(0xF59A2A), kFlameCore = hex(0xFFE28A);

}  // namespace orvanta::art::mesopotamia::palette
