// The Assyria theme's colours: the pale gypsum and limestone of Nineveh's palaces, grey-green
// hills of the upper Tigris under a clear sky, iron and bronze, dark red and blue wool, black
// curled beards, outlined in a deep grey-brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::assyria::palette {

inline constexpr Rgba kInk = hex(0x231A14), kNone = hex(0x000000, 0);
// People.
inline constexpr Rgba kSkin = hex(0xB27846), kSkinBack = hex(0x8C5A32), kLips = hex(0x6A3418);
inline constexpr Rgba kBeard = hex(0x15100E), kBeardShine = hex(0x4A3E38);
inline constexpr Rgba kTunicRed = hex(0x9A2E24), kTunicRedShade = hex(0x6A1E18), kTunicBlue = hex(0x34508A);
inline constexpr Rgba kTunicBlueShade = hex(0x22365E), kWool = hex(0xE4D8BC), kWoolShade = hex(0xB4A480);
inline constexpr Rgba kLeather = hex(0x70482A), kLeatherDark = hex(0x4A2E18), kLace = hex(0xD8C6A0);
// Metal and weapons.
inline constexpr Rgba kIron = hex(0x7E8288), kIronLit = hex(0xC4C8CC), kIronDark = hex(0x464A50);
inline constexpr Rgba kBronze = hex(0xB8843C), kBronzeLit = hex(0xEEC474), kBronzeDark = hex(0x704818);
inline constexpr Rgba kShaft = hex(0x8E6438), kBowWood = hex(0x6E4422), kString = hex(0xE6DABE);
inline constexpr Rgba kShieldFace = hex(0xA8743C), kShieldRim = hex(0x5A3A1C);
// The lion.
inline constexpr Rgba kLion = hex(0xB88A48), kLionBack = hex(0x8A6230), kLionBelly = hex(0xDCC494);
inline constexpr Rgba kMane = hex(0x5E3A1C), kManeDark = hex(0x3A2210), kMaw = hex(0x7A2A22), kFang = hex(0xF4EEDC);
inline constexpr Rgba kEye = hex(0xE0B030);
// Stone of the palaces.
inline constexpr Rgba kGypsumLit = hex(0xE8E2D2), kGypsum = hex(0xCFC6B0), kGypsumShade = hex(0x9E9680);
inline constexpr Rgba kLimeLit = hex(0xDCCFAE), kLime = hex(0xC2B28C), kLimeShade = hex(0x928460);
inline constexpr Rgba kJoint = hex(0x6A6250, 0.5), kRelief = hex(0x7E7662), kDoorDark = hex(0x1A140E);
inline constexpr Rgba kPaintRed = hex(0xA8382A), kPaintBlue = hex(0x2E4E8E), kGold = hex(0xD6A63A);
// Earth of the hills.
inline constexpr Rgba kSoilLit = hex(0xC8AE7E), kSoil = hex(0xAE9062), kSoilShade = hex(0x86683E);
inline constexpr Rgba kSoilDeep = hex(0x5E4628), kSoilDark = hex(0x2E2216), kStone = hex(0x9A9482);
inline constexpr Rgba kGrass = hex(0x7E9A48), kGrassDry = hex(0xA8A058);
// Plants.
inline constexpr Rgba kPalmLeaf = hex(0x4A7E34), kPalmLeafLight = hex(0x74A448), kPalmTrunk = hex(0x866038);
inline constexpr Rgba kPalmTrunkDark = hex(0x583C22), kDates = hex(0xA0501E), kCypress = hex(0x2E5A34);
inline constexpr Rgba kCypressLight = hex(0x4E7E48), kBark = hex(0x6A4E34), kPomegranate = hex(0xB8322A);
inline constexpr Rgba kLeaf = hex(0x5A8A3A), kLeafLight = hex(0x86B25A);
// Water.
inline constexpr Rgba kRiverTop = hex(0x5E8EA4), kRiver = hex(0x3E6E86), kRiverDeep = hex(0x1A3444);
inline constexpr Rgba kRiverGlint = hex(0xD6EAF2, 0.6), kRiverRipple = hex(0x9CC4D6, 0.55);
inline constexpr Rgba kRush = hex(0x6E8E3E), kRushDark = hex(0x4A6A28), kRushHead = hex(0x6A4A2A);
// Sky and far lands.
inline constexpr Rgba kSkyTop = hex(0x4E8CCA), kSkyMid = hex(0x9CC4E0), kSkyHaze = hex(0xE4E0CC);
inline constexpr Rgba kSun = hex(0xFFF6DE), kSunGlow = hex(0xFFEAB0, 0.8);
inline constexpr Rgba kMountainFar = hex(0x9AA8BC), kMountainSnow = hex(0xEEF2F6), kMountain = hex(0x8A9478);
inline constexpr Rgba kHillFar = hex(0xA8AE84), kHill = hex(0x8E9E62), kHillDark = hex(0x6E8248);
inline constexpr Rgba kFarWall = hex(0xC8BEA4), kFarWallShade = hex(0xA49A80), kFarCourse = hex(0x8A806A, 0.45);
inline constexpr Rgba kChasmTop = hex(0x463A2A, 0), kChasm = hex(0x382E20), kChasmDeep = hex(0x100C08);

}  // namespace orvanta::art::assyria::palette
