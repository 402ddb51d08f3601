// The China theme's colours: yellow loess and the silt-laden Huang He, green terraces and millet,
// grey-blue far ranges, lacquer black and red on wood, bronze, and the painted colours of the clay
// soldiers' tunics; outlined in a warm near-black.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::china::palette {

inline constexpr Rgba kInk = hex(0x1E140C), kNone = hex(0x000000, 0);
// People: skin, hair, the tunics' mineral paints, lacquered armour plates and their cords.
inline constexpr Rgba kSkin = hex(0xD9A877), kSkinBack = hex(0xB58658), kLips = hex(0x8A4A34);
inline constexpr Rgba kHair = hex(0x16100C), kHairShine = hex(0x3E342E);
inline constexpr Rgba kTunicRed = hex(0xA8342A), kTunicRedBack = hex(0x7E2620);
inline constexpr Rgba kTunicGreen = hex(0x3E7A5A), kTunicGreenBack = hex(0x2C5A42);
inline constexpr Rgba kTunicPurple = hex(0x6A4A8A), kTunicPurpleBack = hex(0x4C3466);
inline constexpr Rgba kTrouserBlue = hex(0x3E5A8A), kTrouserBlueBack = hex(0x2C4066);
inline constexpr Rgba kTrouserGreen = hex(0x4E7A4A), kTrouserGreenBack = hex(0x385A36);
inline constexpr Rgba kRobeIndigo = hex(0x2E3E6A), kRobeIndigoBack = hex(0x222C4E), kRobeTrim = hex(0xC89A3E);
inline constexpr Rgba kPlate = hex(0x3A2A22), kPlateLit = hex(0x5E463A), kRivet = hex(0xE07A62);
inline constexpr Rgba kCord = hex(0xC8463A), kSash = hex(0xD8B26A), kShoe = hex(0x2A1E18), kHeadCloth = hex(0x7E3A2E);
// Weapons: bronze, the spear's tassel, wood.
inline constexpr Rgba kBronze = hex(0xB68A4A), kBronzeLit = hex(0xE8C88A), kBronzeDark = hex(0x6E5028);
inline constexpr Rgba kBronzeGreen = hex(0x5E8A72), kShaft = hex(0x8A6238), kTassel = hex(0xC8302A);
inline constexpr Rgba kBowWood = hex(0x6A4424), kString = hex(0xE6DCC4), kLacquer = hex(0x1E1614);
inline constexpr Rgba kLacquerRed = hex(0xA0281E);
// The tiger.
inline constexpr Rgba kTiger = hex(0xE08A2E), kTigerBack = hex(0xB06A22), kTigerBelly = hex(0xF6EAD2);
inline constexpr Rgba kTigerStripe = hex(0x24160E), kMaw = hex(0x8A2A22), kFang = hex(0xF6F0E0), kEye = hex(0xE8C030);
// Loess and rammed earth, grey fired clay and roof tiles.
inline constexpr Rgba kLoessLit = hex(0xEED39A), kLoess = hex(0xD8B270), kLoessShade = hex(0xB48A4E);
inline constexpr Rgba kLoessDeep = hex(0x7E5A30), kLoessDark = hex(0x3E2A16), kCrack = hex(0x8E6A3C, 0.55);
inline constexpr Rgba kRammed = hex(0xC49A5E), kRammedShade = hex(0x9A7442), kCourse = hex(0x7A5A34, 0.5);
inline constexpr Rgba kClay = hex(0x8E8A84), kClayLit = hex(0xB6B0A6), kClayDark = hex(0x5E5A56);
inline constexpr Rgba kTile = hex(0x4E4E52), kTileLit = hex(0x74747A);
inline constexpr Rgba kStone = hex(0xA8A290), kStoneLit = hex(0xCCC6B2), kStoneShade = hex(0x7A7666);
inline constexpr Rgba kIncised = hex(0x3E3A30, 0.8);
// Timber: posts lacquered red, beams, the dark doorways.
inline constexpr Rgba kPost = hex(0x9E3424), kPostShade = hex(0x6E2418), kBeam = hex(0x5E3A22), kWood = hex(0x8A6238);
inline constexpr Rgba kDoorDark = hex(0x1A120C), kThatch = hex(0xB89A58), kThatchShade = hex(0x8A7040);
// Plants: millet, grass, mulberry, willow, pine.
inline constexpr Rgba kGrass = hex(0x8EA04A), kMillet = hex(0xC8A848), kTerraceGreen = hex(0x7E9E4A);
inline constexpr Rgba kTerraceYellow = hex(0xC4B060), kMulberry = hex(0x3E7A36), kMulberryLit = hex(0x7AAE4E);
inline constexpr Rgba kBerry = hex(0x4A1E3A), kBark = hex(0x6A4E36), kBarkDark = hex(0x3E2C1E);
inline constexpr Rgba kWillow = hex(0x7AA04A), kWillowLit = hex(0xA8C46A), kPine = hex(0x2E5A3A), kPineLit = hex(0x4E7E4A);
inline constexpr Rgba kReed = hex(0x8A9A4A), kReedDark = hex(0x5E6E34);
// The Yellow River: silt-laden water.
inline constexpr Rgba kRiverTop = hex(0xA6A48E), kRiver = hex(0x9A7C4A), kRiverDeep = hex(0x5E4626);
inline constexpr Rgba kRiverGlint = hex(0xF4E2B4, 0.6), kRiverRipple = hex(0xE0C890, 0.55);
// Sky and far ranges.
inline constexpr Rgba kSkyTop = hex(0x7EA6C8), kSkyMid = hex(0xB8CCD4), kSkyHaze = hex(0xEADCB4);
inline constexpr Rgba kSun = hex(0xFFF4DA), kSunGlow = hex(0xFFE8B0, 0.8);
inline constexpr Rgba kFarRange = hex(0x9AA4AE), kFarRangeNear = hex(0xB4A888), kFarWall = hex(0xA08A62);
inline constexpr Rgba kFarWallLit = hex(0xC8B088), kMidHill = hex(0xC8A86A), kMidHillShade = hex(0xA88A50);
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x4A3620), kChasmDeep = hex(0x140C06);
// Silk and bamboo.
inline constexpr Rgba kSilk = hex(0xF2E6C8), kSilkShade = hex(0xDCCCA4), kBamboo = hex(0xD8C08A);
inline constexpr Rgba kBambooShade = hex(0xAE9660), kJade = hex(0x7EB898), kJadeDark = hex(0x4E8A6A);
inline constexpr Rgba kGold = hex(0xD8AE4A), kBannerBlack = hex(0x221C1C), kBannerRed = hex(0xB42E24);

}  // namespace orvanta::art::china::palette
