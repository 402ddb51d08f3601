// The Rome theme's colours: travertine and white marble, brick and red roof tiles, the green
// Tiber, umbrella pines, cypresses and olives on the green hills, the blue Apennines; iron and
// brass, red wool and the white tunic; outlined in a dark brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::rome::palette {

inline constexpr Rgba kInk = hex(0x2A1A10), kSwish = hex(0xFFF8E6, 0.55);
// People.
inline constexpr Rgba kSkin = hex(0xCB8D5E), kSkinBack = hex(0xA87046), kLips = hex(0x7A3A22);
inline constexpr Rgba kHair = hex(0x2E1E12), kHairShine = hex(0x5E4432);
inline constexpr Rgba kHairBrown = hex(0x503420), kHairBrownShine = hex(0x80583A);
inline constexpr Rgba kWhiteWool = hex(0xF0E8D6), kWhiteWoolShade = hex(0xC8BC9E), kPurple = hex(0x7A2A4A);
inline constexpr Rgba kRedWool = hex(0xB0302A), kRedWoolShade = hex(0x7C1E1A);
inline constexpr Rgba kOchreWool = hex(0xB8904A), kOchreWoolShade = hex(0x8A6A32);
inline constexpr Rgba kGreenWool = hex(0x5E7048), kGreenWoolShade = hex(0x404E30);
inline constexpr Rgba kLeather = hex(0x7A4E2A), kLeatherDark = hex(0x4E3018), kSole = hex(0x3E2818);
inline constexpr Rgba kCord = hex(0x5A3A1C), kFur = hex(0x8A7A66), kFurShade = hex(0x5A4C3E);
inline constexpr Rgba kPlume = hex(0xB82A22), kPlumeShade = hex(0x701812);
// Metal and wood.
inline constexpr Rgba kIron = hex(0x9AA0A6), kIronLit = hex(0xDCE2E6), kIronDark = hex(0x5A6068);
inline constexpr Rgba kBrass = hex(0xD0A848), kBrassLit = hex(0xF2D888), kGold = hex(0xE4B83C);
inline constexpr Rgba kShaft = hex(0x9A6E3E), kBowWood = hex(0x6A4020), kString = hex(0xE8DCC0);
inline constexpr Rgba kFletch = hex(0xEEE6D2), kQuiver = hex(0x6E4626);
// Shields.
inline constexpr Rgba kShieldRed = hex(0xB23424), kShieldRedShade = hex(0x6E1A12);
inline constexpr Rgba kShieldBlue = hex(0x3E5E8A), kShieldBlueShade = hex(0x22344E);
// Sky, hills, mountains, river.
inline constexpr Rgba kSkyTop = hex(0x3A78BE), kSkyMid = hex(0x86B4DE), kSkyHaze = hex(0xF0E6CC);
inline constexpr Rgba kSun = hex(0xFFF4CC), kSunGlow = hex(0xFFE49A, 0.55);
inline constexpr Rgba kCloud = hex(0xF8F4EC), kCloudShade = hex(0xD0D2DA);
inline constexpr Rgba kApennine = hex(0x8E9CB8), kApennineShade = hex(0x6E7C9A), kSnow = hex(0xF2F4F8);
inline constexpr Rgba kRangeFar = hex(0xA6B2C6), kRangeMid = hex(0x8A9A86);
inline constexpr Rgba kHillFar = hex(0x8E9E62), kHillNear = hex(0x76884A), kMeadow = hex(0x8EA454);
inline constexpr Rgba kTiber = hex(0x6E8E86), kTiberLit = hex(0x9CB8AE), kTiberGlint = hex(0xF2EEDA, 0.7);
// Stone, brick and tile.
inline constexpr Rgba kTravertine = hex(0xE6DAC0), kTravertineLit = hex(0xF6EEDA), kTravertineShade = hex(0xB8A886);
inline constexpr Rgba kMarble = hex(0xF4F0E6), kMarbleShade = hex(0xCCC4B4);
inline constexpr Rgba kTufa = hex(0xC4A670), kTufaShade = hex(0x96784A);
inline constexpr Rgba kBrick = hex(0xB0643E), kBrickShade = hex(0x84462A), kBrickLit = hex(0xCC845A);
inline constexpr Rgba kTile = hex(0xB8482C), kTileShade = hex(0x86301C), kTileLit = hex(0xD86A44);
inline constexpr Rgba kPlaster = hex(0xEAD8B4), kPlasterShade = hex(0xC4AE84), kOchreWall = hex(0xD6A45A);
inline constexpr Rgba kDoorDark = hex(0x2A1C14), kFarCity = hex(0xC8B898), kFarCityShade = hex(0xA08E70);
inline constexpr Rgba kFarRoof = hex(0xB0644A);
// Earth and plants.
inline constexpr Rgba kEarthLit = hex(0xB89060), kEarth = hex(0x967046), kEarthShade = hex(0x72522E);
inline constexpr Rgba kEarthDark = hex(0x3E2A18), kEarthDeep = hex(0x5A3E24), kPebble = hex(0xD6CAAA);
inline constexpr Rgba kDryGrass = hex(0xB2A85A), kGrass = hex(0x7C9A44), kPoppy = hex(0xD83A28);
inline constexpr Rgba kPine = hex(0x3E6A3A), kPineLit = hex(0x6A9450), kPineDark = hex(0x244A28);
inline constexpr Rgba kPineBark = hex(0x8A5A3A), kPineBarkDark = hex(0x5E3A22);
inline constexpr Rgba kCypress = hex(0x2C5632), kCypressLit = hex(0x4C7A46), kCypressDark = hex(0x1A3820);
inline constexpr Rgba kOlive = hex(0x7E8C5C), kOliveLit = hex(0xB2BC92), kOliveDark = hex(0x56623C);
inline constexpr Rgba kOliveBark = hex(0x7E7460), kOliveBarkDark = hex(0x544C3C);
inline constexpr Rgba kReed = hex(0x8AA050), kReedDark = hex(0x5E7036);
inline constexpr Rgba kWater = hex(0x7A8A66), kWaterTop = hex(0x9AA47A), kWaterDeep = hex(0x4E5A40);
inline constexpr Rgba kRipple = hex(0xD8DCC0, 0.6), kGlint = hex(0xF6F6EA, 0.8);
inline constexpr Rgba kChasmTop = hex(0x4E3622), kChasm = hex(0x32200E), kChasmDeep = hex(0x160C06);
// Writing things.
inline constexpr Rgba kWax = hex(0x3A3026), kWaxLit = hex(0x5A4C3C), kWood = hex(0x8A5E36), kWoodShade = hex(0x5E3E22);
inline constexpr Rgba kPapyrusLight = hex(0xF0E4C2), kPapyrus = hex(0xDAC698), kPapyrusShade = hex(0xB09C6A);
inline constexpr Rgba kLaurel = hex(0x5A8A3A);

}  // namespace orvanta::art::rome::palette
