// The Persia theme's colours: the grey polished stone and buff terraces of the royal city, glazed
// brick in turquoise and gold, blue mountains with snow, cypress and pomegranate gardens; dyed wool
// in saffron, purple and madder red; outlined in a deep blue-black.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::persia::palette {

inline constexpr Rgba kInk = hex(0x1E1620), kNone = hex(0x000000, 0);
// People.
inline constexpr Rgba kSkin = hex(0xC08A5E), kSkinBack = hex(0x9C6C44), kLips = hex(0x70392A);
inline constexpr Rgba kBeard = hex(0x1C1412), kBeardCurl = hex(0x3E302C);
inline constexpr Rgba kSaffron = hex(0xD8A030), kSaffronShade = hex(0xA87418);
inline constexpr Rgba kPurple = hex(0x6A3A7A), kPurpleShade = hex(0x4A2658);
inline constexpr Rgba kMadder = hex(0xA8362E), kMadderShade = hex(0x7A2420);
inline constexpr Rgba kIndigo = hex(0x34507E), kIndigoShade = hex(0x243A5E);
inline constexpr Rgba kFelt = hex(0xD9C9A0), kFeltShade = hex(0xB0A078), kFeltRed = hex(0xB85A3A);
inline constexpr Rgba kTiara = hex(0xE4D8B8), kTiaraShade = hex(0xB8A880);
inline constexpr Rgba kShoe = hex(0x5A3A22), kBelt = hex(0x4A3020);
inline constexpr Rgba kWicker = hex(0xC6A05A), kWickerDark = hex(0x8E6A32), kWickerRim = hex(0x6A4A24);
// Metal and wood.
inline constexpr Rgba kGold = hex(0xE6B83E), kGoldDark = hex(0xA88024), kIron = hex(0x8A8E96);
inline constexpr Rgba kIronLit = hex(0xC8CCD2), kBronze = hex(0xC08A3E), kShaft = hex(0x8E6236);
inline constexpr Rgba kBowWood = hex(0x6E4422), kString = hex(0xE8DCC0), kSilver = hex(0xD8DCE0);
inline constexpr Rgba kQuiver = hex(0x7A4A2A), kFletch = hex(0xE8E0D0), kSwish = hex(0xFFF6DA, 0.55);
// The leopard.
inline constexpr Rgba kLeopard = hex(0xD8A654), kLeopardBack = hex(0xA87A38), kLeopardBelly = hex(0xF2E2BC);
inline constexpr Rgba kLeopardSaddle = hex(0xC08C40), kRosette = hex(0x2A1C14), kMaw = hex(0x7A2A22);
inline constexpr Rgba kFang = hex(0xF4EEDC), kEye = hex(0xB8D040);
// Stone of the terraces, glazed brick, plaster.
inline constexpr Rgba kStoneLit = hex(0xCFC6B4), kStone = hex(0xA89E8C), kStoneShade = hex(0x7A7264);
inline constexpr Rgba kStoneDark = hex(0x4A4640), kJoint = hex(0x5A5248, 0.5), kPolish = hex(0x6A6660);
inline constexpr Rgba kGlazeBlue = hex(0x2E7AA8), kGlazeTurq = hex(0x3AA6A0), kGlazeWhite = hex(0xEDE6D2);
inline constexpr Rgba kGlazeGold = hex(0xD8A838), kBrick = hex(0xB08A5E), kBrickShade = hex(0x866440);
inline constexpr Rgba kCedar = hex(0x7A4E2A), kCedarDark = hex(0x54341A), kDoorDark = hex(0x1E1612);
inline constexpr Rgba kPaint = hex(0x8A2E28);
// Earth and the road.
inline constexpr Rgba kEarthLit = hex(0xE2CB9A), kEarth = hex(0xC8A872), kEarthShade = hex(0x9C7E4E);
inline constexpr Rgba kEarthDeep = hex(0x6A5234), kEarthDark = hex(0x36281A), kPebble = hex(0xB4A68A);
inline constexpr Rgba kPaving = hex(0xB8AC94), kPavingShade = hex(0x8C806A), kDryGrass = hex(0x9CA050);
inline constexpr Rgba kGrass = hex(0x6E9A44), kGrassLit = hex(0x98BE5A);
// Gardens.
inline constexpr Rgba kCypress = hex(0x2E5A36), kCypressLit = hex(0x4A7E48), kCypressDark = hex(0x1E3E26);
inline constexpr Rgba kLeaf = hex(0x4E8A3A), kLeafLit = hex(0x86B85A), kBark = hex(0x7A5A3E), kBarkDark = hex(0x4E3A28);
inline constexpr Rgba kPlaneBark = hex(0xB8A888), kPomegranate = hex(0xC0302A), kBlossom = hex(0xE85A3A);
inline constexpr Rgba kIris = hex(0x7058B0), kReed = hex(0x7E9A40), kReedDark = hex(0x5A7430);
// Water: garden pools and canals.
inline constexpr Rgba kPoolTop = hex(0x5A9AB0), kPool = hex(0x2E6E8A), kPoolDeep = hex(0x163A4E);
inline constexpr Rgba kPoolGlint = hex(0xD6EEF4, 0.6), kPoolRipple = hex(0x92C8D8, 0.55);
// Sky, mountains, far plain.
inline constexpr Rgba kSkyTop = hex(0x4E86C4), kSkyMid = hex(0x9CC4E2), kSkyHaze = hex(0xEADCC0);
inline constexpr Rgba kSun = hex(0xFFF6DA), kSunGlow = hex(0xFFE9A8, 0.8);
inline constexpr Rgba kMountFar = hex(0x8AA0C0), kMountMid = hex(0x7088A8), kMountNear = hex(0x8C8A88);
inline constexpr Rgba kSnow = hex(0xF2F4F8), kSnowShade = hex(0xC8D2E2), kPlain = hex(0xC8B48A);
inline constexpr Rgba kPlainFar = hex(0xB8AC8E), kTerraceFar = hex(0xBCB09A), kTerraceFarShade = hex(0x9A907E);
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x4A3A26), kChasmDeep = hex(0x140E08);
// Fire on the altar.
inline constexpr Rgba kFlameOuter = hex(0xE0501E), kFlameMid = hex(0xF59A2A), kFlameCore = hex(0xFFE28A);

}  // namespace orvanta::art::persia::palette
