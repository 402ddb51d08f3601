// The Egypt theme's colours: sand and limestone, the blue Nile, green papyrus, white linen,
// gold and lapis, outlined in a deep umber.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::egypt::palette {

inline constexpr Rgba kInk = hex(0x2A1808), kNone = hex(0x000000, 0), kSwish = hex(0xFFF6DA, 0.55);
// People.
inline constexpr Rgba kSkin = hex(0xB8743F), kSkinBack = hex(0x94592C), kLips = hex(0x6E3418);
inline constexpr Rgba kNubianSkin = hex(0x6B3F24), kNubianSkinBack = hex(0x4E2C18);
inline constexpr Rgba kWig = hex(0x17110D), kWigShine = hex(0x3A3030);
inline constexpr Rgba kLinen = hex(0xF4EEDC), kLinenShade = hex(0xD8CCB0), kPleat = hex(0xB9AC8E);
inline constexpr Rgba kLapis = hex(0x2F5AA8), kTurquoise = hex(0x3FA39A), kGold = hex(0xE2B23C);
inline constexpr Rgba kGoldDark = hex(0xA87A1E), kCarnelian = hex(0xB8452A);
inline constexpr Rgba kLeather = hex(0x8A5A30), kLeatherDark = hex(0x5E3A1C), kSandal = hex(0xC9A66B);
inline constexpr Rgba kKhatBlue = hex(0x3D63A8), kKhatWhite = hex(0xEDE6D2), kBandRed = hex(0xB03A22);
// Weapons.
inline constexpr Rgba kBronze = hex(0xC08A3E), kBronzeLit = hex(0xF0C878), kBronzeDark = hex(0x7E5220);
inline constexpr Rgba kShaft = hex(0x9A6B3A), kBowWood = hex(0x7A4A22), kString = hex(0xE8DCC0);
// The jackal.
inline constexpr Rgba kJackal = hex(0xC49A5C), kJackalBack = hex(0x8E6A3C), kJackalBelly = hex(0xEAD6A8);
inline constexpr Rgba kJackalSaddle = hex(0x3C2C1E), kMaw = hex(0x7A2A22), kFang = hex(0xF4EEDC), kEye = hex(0xE8B830);
// Sand, limestone, sandstone, mud brick.
inline constexpr Rgba kSandLit = hex(0xF0D49A), kSand = hex(0xDDB673), kSandShade = hex(0xB98E4E);
inline constexpr Rgba kSandDeep = hex(0x7A5A30), kSandDark = hex(0x3E2C18), kRipple = hex(0xC9A060, 0.6);
inline constexpr Rgba kLimeLit = hex(0xF2E6C6), kLime = hex(0xD9C79C), kLimeShade = hex(0xAE9A6E);
inline constexpr Rgba kSandstone = hex(0xC99A62), kSandstoneShade = hex(0x9A6E40), kJoint = hex(0x7A5A36, 0.55);
inline constexpr Rgba kBrick = hex(0x9A7048), kBrickShade = hex(0x74522F);
inline constexpr Rgba kFibre = hex(0xB9A478, 0.35), kFarCourse = hex(0xB0925E, 0.4);
inline constexpr Rgba kDoorDark = hex(0x22160C), kDoorGlow = hex(0x6A3A14);
// Paint on stone: hieroglyph colours.
inline constexpr Rgba kPaintRed = hex(0xA8341E), kPaintBlue = hex(0x2E5C9A), kPaintGreen = hex(0x3E8A5A);
inline constexpr Rgba kPaintBlack = hex(0x2A1808, 0.85);
// Plants.
inline constexpr Rgba kPapyrus = hex(0x5E9A3A), kPapyrusDark = hex(0x3E7028), kPapyrusHead = hex(0x9CC25A);
inline constexpr Rgba kPalmLeaf = hex(0x4E8A34), kPalmLeafLight = hex(0x7AB04A), kPalmTrunk = hex(0x8A6238);
inline constexpr Rgba kPalmTrunkDark = hex(0x5E4024), kDates = hex(0xB05A22), kAcacia = hex(0x6E9A3E);
inline constexpr Rgba kLotus = hex(0x8FB4E8), kLotusPad = hex(0x4E8A44), kDryGrass = hex(0xA89A4E);
// Water.
inline constexpr Rgba kNileTop = hex(0x4E8EB0), kNile = hex(0x2E6A8E), kNileDeep = hex(0x16384E);
inline constexpr Rgba kNileGlint = hex(0xCDEAF2, 0.6), kNileRipple = hex(0x8CC4DA, 0.55);
// Sky and far lands.
inline constexpr Rgba kSkyTop = hex(0x5E9AD0), kSkyMid = hex(0xA9CDE2), kSkyHaze = hex(0xF4E2B4);
inline constexpr Rgba kSun = hex(0xFFF6DA), kSunGlow = hex(0xFFE9A8, 0.85), kFarDune = hex(0xE2C48A);
inline constexpr Rgba kFarDuneShade = hex(0xCFAE74), kFarPyramidLit = hex(0xE8D2A0), kFarPyramidShade = hex(0xC4A470);
inline constexpr Rgba kFarBank = hex(0x7E9E5A), kFields = hex(0x9AB65E), kBankMud = hex(0x8E7A50);
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x4A3820), kChasmDeep = hex(0x140C06);
// Fire.
inline constexpr Rgba kFlameOuter = hex(0xE0501E), kFlameMid = hex(0xF59A2A), kFlameCore = hex(0xFFE28A);
inline constexpr Rgba kFireGlow = hex(0xFFB050, 0.6);

}  // namespace orvanta::art::egypt::palette
