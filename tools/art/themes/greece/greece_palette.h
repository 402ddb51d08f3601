// The Greece theme's colours: sunlit limestone and grey cyclopean blocks, red earth, olive and
// cypress greens under a deep blue sky, the wine-dark sea; bronze, crimson and saffron cloth,
// black and red painted shields; outlined in a dark brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece::palette {

inline constexpr Rgba kInk = hex(0x2B1A0E), kSwish = hex(0xFFF8E6, 0.55);
// People.
inline constexpr Rgba kSkin = hex(0xC9885A), kSkinBack = hex(0xA66D42), kLips = hex(0x7A3A22);
inline constexpr Rgba kHair = hex(0x2A1A10), kHairShine = hex(0x5A4030);
inline constexpr Rgba kHairBrown = hex(0x4A2E18), kHairBrownShine = hex(0x7A5434);
inline constexpr Rgba kCrimson = hex(0xA8322A), kCrimsonShade = hex(0x7A2019);
inline constexpr Rgba kSaffron = hex(0xD9A23A), kSaffronShade = hex(0xA87822);
inline constexpr Rgba kBlueCloth = hex(0x3E6A9A), kBlueClothShade = hex(0x2A4A70);
inline constexpr Rgba kWool = hex(0xEFE6D0), kWoolShade = hex(0xCDBF9E);
inline constexpr Rgba kLinen = hex(0xF2EAD2), kLinenShade = hex(0xCFC2A0);
inline constexpr Rgba kBorderBlack = hex(0x2E2620), kLeather = hex(0x7E5530), kLeatherDark = hex(0x553619);
inline constexpr Rgba kSole = hex(0x8A6038), kStrap = hex(0x5E3A1C);
inline constexpr Rgba kFelt = hex(0xB59868), kFeltShade = hex(0x8A7048);
inline constexpr Rgba kCrestRed = hex(0xB8302A), kCrestRedShade = hex(0x701A14);
inline constexpr Rgba kCrestBlack = hex(0x3A3030), kCrestBlackShade = hex(0x161010);
inline constexpr Rgba kCrestWhite = hex(0xEDE4D0), kCrestWhiteShade = hex(0xA89C86);
// Bronze, iron and wood.
inline constexpr Rgba kBronze = hex(0xC48A3A), kBronzeLit = hex(0xF2CC7A), kBronzeDark = hex(0x7E5220);
inline constexpr Rgba kShaft = hex(0x9A6B3A), kBowWood = hex(0x6E4420), kString = hex(0xE8DCC0);
inline constexpr Rgba kFletch = hex(0xEDE4D0), kQuiver = hex(0x7E5530);
// Shield faces.
inline constexpr Rgba kShieldBlack = hex(0x2E2A28), kShieldBlackLit = hex(0x4A4440);
inline constexpr Rgba kShieldRed = hex(0xB0402A), kShieldRedShade = hex(0x80281A);
inline constexpr Rgba kShieldOchre = hex(0xD8A848), kShieldOchreShade = hex(0xA87A2A);
// The harpy.
inline constexpr Rgba kFeather = hex(0x6A5A4A), kFeatherDark = hex(0x3E3228), kFeatherLit = hex(0x9A8670);
inline constexpr Rgba kWingTip = hex(0x2E2620), kTalon = hex(0xD8C070), kTalonDark = hex(0x8A7030);
inline constexpr Rgba kHarpySkin = hex(0xC8A890), kHarpySkinShade = hex(0x9A7A66), kHarpyHair = hex(0x1E1A22);
inline constexpr Rgba kEyeGlow = hex(0xE8C040);
// Sky, sea and mountains.
inline constexpr Rgba kSkyTop = hex(0x2F6DB5), kSkyMid = hex(0x76A8DA), kSkyHaze = hex(0xDCE6E4);
inline constexpr Rgba kSun = hex(0xFFF4CC), kSunGlow = hex(0xFFE9A0, 0.55);
inline constexpr Rgba kCloud = hex(0xF6F4EE), kCloudShade = hex(0xC8CCD4);
inline constexpr Rgba kOlympus = hex(0x8C9AB2), kOlympusShade = hex(0x6C7A94), kSnow = hex(0xF4F6FA);
inline constexpr Rgba kSnowShade = hex(0xC4CEDE), kRangeFar = hex(0x9AAAC0), kRangeMid = hex(0x7E8E9E);
inline constexpr Rgba kSea = hex(0x2E5E8E), kSeaLit = hex(0x4E86B4), kSeaGlint = hex(0xDCEBF4, 0.7);
inline constexpr Rgba kIsland = hex(0x8A96A0);
inline constexpr Rgba kHillFar = hex(0x9C9A6E), kHillNear = hex(0x8A8A52), kMaquis = hex(0x6E7A40);
// Stone: limestone, the grey cyclopean blocks, the doors' shadow.
inline constexpr Rgba kLimeLit = hex(0xF0E6CE), kLime = hex(0xD8CAA6), kLimeShade = hex(0xAE9E7A);
inline constexpr Rgba kBlock = hex(0xB4AA98), kBlockLit = hex(0xD2C8B4), kBlockShade = hex(0x857B6A);
inline constexpr Rgba kBlockDark = hex(0x5E5648), kJoint = hex(0x4E4436, 0.7), kDoorDark = hex(0x2A2018);
inline constexpr Rgba kFarWall = hex(0xA49A86), kFarWallShade = hex(0x857C6A);
inline constexpr Rgba kPlaster = hex(0xF2E8D4), kPlasterShade = hex(0xD6C8AA);
inline constexpr Rgba kTimber = hex(0x7A5434), kTimberDark = hex(0x553A22), kRoof = hex(0x9A8A6E);
inline constexpr Rgba kColumnRed = hex(0xA8382A), kColumnRedShade = hex(0x7A2218), kCapitalBlack = hex(0x2E2A26);
// Earth and plants.
inline constexpr Rgba kEarthLit = hex(0xC8865A), kEarth = hex(0xA8643E), kEarthShade = hex(0x84462A);
inline constexpr Rgba kEarthDark = hex(0x4E2A18), kEarthDeep = hex(0x6A3A22), kPebble = hex(0xD8CAA6);
inline constexpr Rgba kDryGrass = hex(0xB4A45A), kGrass = hex(0x8A9A48), kThyme = hex(0x9A7AA8);
inline constexpr Rgba kOlive = hex(0x7E8C5C), kOliveLit = hex(0xB4BE94), kOliveDark = hex(0x56623C);
inline constexpr Rgba kOliveFruit = hex(0x3A3030), kOliveBark = hex(0x7E7460), kOliveBarkDark = hex(0x544C3C);
inline constexpr Rgba kCypress = hex(0x2E5A34), kCypressLit = hex(0x4E7C48), kCypressDark = hex(0x1C3A22);
inline constexpr Rgba kOak = hex(0x4A6A30), kOakLit = hex(0x7A9A4A), kOakBark = hex(0x5E4A36);
inline constexpr Rgba kReed = hex(0x8AA050), kReedDark = hex(0x5E7036), kOleander = hex(0xE48AA8);
inline constexpr Rgba kPool = hex(0x3E7488), kPoolTop = hex(0x5E9AAA), kPoolDeep = hex(0x24485A);
inline constexpr Rgba kPoolRipple = hex(0xBADCE0, 0.6), kPoolGlint = hex(0xF2FAFA, 0.8);
inline constexpr Rgba kChasmTop = hex(0x5A3422), kChasm = hex(0x3A2014), kChasmDeep = hex(0x1A0E08);
// Clay, paint, gold.
inline constexpr Rgba kClay = hex(0xC87A48), kClayShade = hex(0x9A5430), kGlaze = hex(0x2A2220);
inline constexpr Rgba kGold = hex(0xE2B23C), kGoldDark = hex(0xA87A1E), kLaurel = hex(0x5E8A3A);
inline constexpr Rgba kPapyrusLight = hex(0xEFE2BE), kPapyrus = hex(0xD8C494), kPapyrusShade = hex(0xB09C6A);

}  // namespace orvanta::art::greece::palette
