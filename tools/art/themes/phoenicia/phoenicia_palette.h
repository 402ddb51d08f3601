// The Phoenicia theme's colours: the blue sea and sky, limestone and red Levant earth, the dark
// green of cedars and the grey green of olives, cedar wood, and the sea-snail purple of Tyre,
// outlined in a deep blue-black.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::phoenicia::palette {

inline constexpr Rgba kInk = hex(0x1C1420), kNone = hex(0x000000, 0);
// People.
inline constexpr Rgba kSkin = hex(0xC08250), kSkinBack = hex(0x9A6238), kLips = hex(0x70341E);
inline constexpr Rgba kBeard = hex(0x1E1612), kBeardBrown = hex(0x3E2618), kBeardShine = hex(0x4A3A36);
inline constexpr Rgba kPurple = hex(0x7A1E5E), kPurpleDeep = hex(0x4E1240), kPurpleLit = hex(0xA8407E);
inline constexpr Rgba kWool = hex(0xEDE2C8), kWoolShade = hex(0xCDBE9C), kOchre = hex(0xC8903E);
inline constexpr Rgba kMadder = hex(0x9E3A26), kMadderShade = hex(0x74281A), kSeaBlue = hex(0x2E5E8E);
inline constexpr Rgba kFelt = hex(0xE4D6B4), kFeltShade = hex(0xB8A47C), kCapRed = hex(0x8E2A24);
inline constexpr Rgba kLeather = hex(0x7E5030), kLeatherDark = hex(0x52321C), kShoe = hex(0x6A4024);
// Bronze and weapons.
inline constexpr Rgba kBronze = hex(0xB8843A), kBronzeLit = hex(0xEEC47A), kBronzeDark = hex(0x76501E);
inline constexpr Rgba kShaft = hex(0x8E6236), kBowWood = hex(0x6E4020), kString = hex(0xE6DAC0);
inline constexpr Rgba kGold = hex(0xE0B040), kGoldDark = hex(0xA07820);
// The boar.
inline constexpr Rgba kBoar = hex(0x5E4634), kBoarBack = hex(0x3E2E22), kBoarMane = hex(0x2A1E16);
inline constexpr Rgba kBoarSnout = hex(0xB07A68), kTusk = hex(0xF2EAD4), kBoarEye = hex(0xD8A030);
// Stone and earth.
inline constexpr Rgba kLimeLit = hex(0xF0E8D4), kLime = hex(0xD6CBB0), kLimeShade = hex(0xA89C80);
inline constexpr Rgba kJoint = hex(0x6E6050, 0.55), kAshlar = hex(0xCFC0A0), kAshlarShade = hex(0x9C8C6C);
inline constexpr Rgba kEarthLit = hex(0xB86A44), kEarth = hex(0x9A4E30), kEarthShade = hex(0x743822);
inline constexpr Rgba kEarthDark = hex(0x341A10), kGrass = hex(0x7C9A3C), kGrassDry = hex(0xA8A050);
inline constexpr Rgba kDoorDark = hex(0x1A1210);
// Wood.
inline constexpr Rgba kCedar = hex(0x9A5E34), kCedarLit = hex(0xC4844E), kCedarDark = hex(0x62381C);
inline constexpr Rgba kRope = hex(0xCDB488);
// Plants.
inline constexpr Rgba kCedarNeedle = hex(0x2E5A34), kCedarNeedleLit = hex(0x4E8048), kCedarBark = hex(0x6A4A34);
inline constexpr Rgba kOlive = hex(0x7E9060), kOliveLit = hex(0xA8B888), kOliveBark = hex(0x6E6250);
inline constexpr Rgba kCypress = hex(0x2A4A30), kCypressLit = hex(0x44704A), kOliveFruit = hex(0x3A3A2A);
inline constexpr Rgba kOleanderLeaf = hex(0x3E6E3A), kOleanderLeafLit = hex(0x6A9A50), kOleanderStem = hex(0x6E7A3A);
inline constexpr Rgba kBloom = hex(0xE888AE), kBloomLit = hex(0xF8C4D8), kBloomDeep = hex(0xC0507E);
inline constexpr Rgba kRush = hex(0x6E8A3E), kRushDark = hex(0x4A6428), kWeed = hex(0x4E7A4A);
// The sea and the sky.
inline constexpr Rgba kSeaTop = hex(0x3E8EB4), kSea = hex(0x22668E), kSeaDeep = hex(0x10344E);
inline constexpr Rgba kSeaGlint = hex(0xDDF2FA, 0.65), kSeaRipple = hex(0x8CCAE0, 0.55), kFoam = hex(0xF4FAFC, 0.8);
inline constexpr Rgba kSkyTop = hex(0x3E86C8), kSkyMid = hex(0x94C6E6), kSkyHaze = hex(0xE8EEE4);
inline constexpr Rgba kSun = hex(0xFFF8E0), kSunGlow = hex(0xFFF0B8, 0.8);
inline constexpr Rgba kFarMount = hex(0x8494AE), kFarMountShade = hex(0x6C7C98), kSnow = hex(0xF2F6FA);
inline constexpr Rgba kForestFar = hex(0x4E6E5E), kForest = hex(0x3C5C44), kHills = hex(0x8A9A64);
inline constexpr Rgba kShore = hex(0xD8C496), kCityLit = hex(0xE6DCC2), kCityShade = hex(0xB4A88C);
inline constexpr Rgba kSail = hex(0xF2E8D0), kHull = hex(0x7A4A28);
inline constexpr Rgba kChasmTop = hex(0x5A3422, 0), kChasm = hex(0x4A2A1A), kChasmDeep = hex(0x140A06);
// Fire (the torch's cup only: the game draws its flame).
inline constexpr Rgba kTorchCup = hex(0x8A5A2A);

}  // namespace orvanta::art::phoenicia::palette
