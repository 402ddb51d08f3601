// The India theme's colours: monsoon greens and red laterite earth, red sandstone, white cotton
// with saffron, madder and indigo turbans, yellow bamboo, the tiger's orange, the snows far off;
// outlined in a deep brown-black.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::india::palette {

inline constexpr Rgba kInk = hex(0x23160E), kNone = hex(0x000000, 0);
// People: dark skin, white cotton, dyed turbans and sashes, gold.
inline constexpr Rgba kSkin = hex(0x9A5E34), kSkinBack = hex(0x774424), kLips = hex(0x5A2414);
inline constexpr Rgba kHair = hex(0x140E0A);
inline constexpr Rgba kCotton = hex(0xF6F0E0), kCottonShade = hex(0xD6CBB0), kFold = hex(0xB4A68A);
inline constexpr Rgba kSaffron = hex(0xE8922A), kSaffronDark = hex(0xB0641A), kMadder = hex(0xB2322A);
inline constexpr Rgba kMadderDark = hex(0x7E1E1A), kIndigo = hex(0x2E3C7A), kIndigoLight = hex(0x4A5EA8);
inline constexpr Rgba kGold = hex(0xE4B440), kGoldDark = hex(0xA47A1E), kLeaf = hex(0x4E8A30);
// Weapons: iron, bamboo, cane and hide.
inline constexpr Rgba kIron = hex(0x8A9096), kIronLit = hex(0xD8DEE2), kIronDark = hex(0x4E5258);
inline constexpr Rgba kBamboo = hex(0xC8B45A), kBambooDark = hex(0x8E7E34), kBambooNode = hex(0x6E6026);
inline constexpr Rgba kShaft = hex(0x9A6A3A), kString = hex(0xEDE2C4), kHide = hex(0x8E5A2E);
inline constexpr Rgba kFletch = hex(0x3E6A8E);
// The tiger.
inline constexpr Rgba kTiger = hex(0xE07A22), kTigerBack = hex(0xA9561A), kTigerWhite = hex(0xF6EEDC);
inline constexpr Rgba kStripe = hex(0x1E140C), kMaw = hex(0x7A2222), kFang = hex(0xF6F0E0), kEye = hex(0xD8C23A);
// Earth, stone, brick and thatch.
inline constexpr Rgba kLaterite = hex(0xB4582E), kLateriteShade = hex(0x8A3E22), kLateriteDark = hex(0x3E1A0E);
inline constexpr Rgba kLateriteDeep = hex(0x64301A), kClayLit = hex(0xD88A58);
inline constexpr Rgba kSandstone = hex(0xC8805E), kSandstoneLit = hex(0xE6A884), kSandstoneShade = hex(0x94563C);
inline constexpr Rgba kJoint = hex(0x6A3424, 0.55), kPolish = hex(0xF4E2C6, 0.55);
inline constexpr Rgba kBrick = hex(0xA8543A), kBrickShade = hex(0x7A3A28);
inline constexpr Rgba kPlaster = hex(0xEDE2C8), kPlasterShade = hex(0xC8B894), kThatch = hex(0xC8A45A);
inline constexpr Rgba kThatchDark = hex(0x8E7236), kDoorDark = hex(0x1C120C), kWood = hex(0x7A4E2A);
inline constexpr Rgba kWoodDark = hex(0x4E3018), kRock = hex(0x8E7A6A), kRockShade = hex(0x5E4E44);
// Plants of the monsoon.
inline constexpr Rgba kGrass = hex(0x5E9E2E), kGrassLit = hex(0x8CC63E), kGrassDark = hex(0x3A6E22);
inline constexpr Rgba kJungle = hex(0x2E6A2A), kJungleLit = hex(0x5E9E3A), kJungleDark = hex(0x1C4A1E);
inline constexpr Rgba kBark = hex(0x6E5440), kBarkDark = hex(0x463426), kRoot = hex(0x8A6E56);
inline constexpr Rgba kCane = hex(0x9AB84A), kCaneDark = hex(0x6A8A2E), kCaneNode = hex(0x4E6A22);
inline constexpr Rgba kCaneLeaf = hex(0x5EA23A), kCaneLeafDark = hex(0x3A7428);
inline constexpr Rgba kLotus = hex(0xF0A0B8), kLotusDark = hex(0xC8607E), kLotusPad = hex(0x3E8A3A);
// Water of the Ganges and the monsoon pools.
inline constexpr Rgba kRiverTop = hex(0x6E9E8E), kRiver = hex(0x4A7E74), kRiverDeep = hex(0x1E3E3A);
inline constexpr Rgba kRiverGlint = hex(0xE2F2E6, 0.6), kRiverRipple = hex(0xA8D0C0, 0.55);
// Sky and far lands: monsoon clouds, blue hills, the snows.
inline constexpr Rgba kSkyTop = hex(0x6A8EB4), kSkyMid = hex(0xA8C4D4), kSkyHaze = hex(0xE8E6CC);
inline constexpr Rgba kCloud = hex(0xF2F2EC, 0.9), kCloudShade = hex(0xB8C0C8, 0.9), kCloudDark = hex(0x8A96A4, 0.8);
inline constexpr Rgba kSnow = hex(0xF4F8FA), kSnowShade = hex(0xBFD0DE), kMountain = hex(0x8A9EB6);
inline constexpr Rgba kMountainDark = hex(0x6E84A0), kFoothill = hex(0x6E9A7A), kFoothillNear = hex(0x58885E);
inline constexpr Rgba kFarJungle = hex(0x4A7E48), kFields = hex(0x8AB44E), kElephant = hex(0x5E6670);
inline constexpr Rgba kChasmTop = hex(0x5A2E1A, 0), kChasm = hex(0x4A2416), kChasmDeep = hex(0x120806);
// Fire.
inline constexpr Rgba kFlameOuter = hex(0xE0501E), kFlameMid = hex(0xF59A2A), kFlameCore = hex(0xFFE28A);
inline constexpr Rgba kSwish = hex(0xFFF6DA, 0.55);

}  // namespace orvanta::art::india::palette
