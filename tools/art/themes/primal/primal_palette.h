// The primal theme's colours: warm earth, ochre furs, dark brown outlines.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::primal::palette {

// Outline, people and their furs.
inline constexpr Rgba kInk = hex(0x2B1A10), kCharcoal = hex(0x2B1A10, 0.8);
inline constexpr Rgba kSkin = hex(0xC98B5B), kSkinBack = hex(0xA86F45), kLips = hex(0x6A3A22);
inline constexpr Rgba kHair = hex(0x3B2416), kBruteHair = hex(0x24170F), kThrowerHair = hex(0x1E130C);
inline constexpr Rgba kFur = hex(0xB8742F), kFurDark = hex(0x7A4A1E), kFurSpots = hex(0x5C3716);
inline constexpr Rgba kGreyFur = hex(0x6E6458), kGreyFurDark = hex(0x463E36), kGreyFurSpots = hex(0x2F2924);
inline constexpr Rgba kRedFur = hex(0x8C5A3A), kRedFurDark = hex(0x593521), kRedFurSpots = hex(0xD8C3A0);
inline constexpr Rgba kRope = hex(0x4A3018), kCord = hex(0x6B3A1E), kSwish = hex(0xFFF2C8, 0.55);
// Wood, flint, bone, bronze.
inline constexpr Rgba kWood = hex(0x8A5A2B), kWoodDark = hex(0x5E3A1A), kKnot = hex(0x3E250F);
inline constexpr Rgba kFlint = hex(0x8E8E86), kClubStone = hex(0x9A958A), kIconFlint = hex(0xA8A398);
inline constexpr Rgba kLashing = hex(0xD9C29A), kBinding = hex(0x6B4A2A);
inline constexpr Rgba kBone = hex(0xF2E6C8), kSkull = hex(0xEDE2C8), kSkullHorn = hex(0xD8C9A8), kHorn = hex(0xE6DAC0);
inline constexpr Rgba kBronze = hex(0xB8793A), kBronzeLit = hex(0xF2C27A), kBronzeDark = hex(0x8A5424);
inline constexpr Rgba kBead = hex(0xC0492E), kFeatherBlue = hex(0x3E6EA8);
// Ochre paint.
inline constexpr Rgba kOchreRed = hex(0xB8322A), kOchreRed85 = hex(0xB8322A, 0.85), kOchreRed80 = hex(0xB8322A, 0.8);
inline constexpr Rgba kOchreSunSolid = hex(0xD9A441), kOchreSun = hex(0xD9A441, 0.85), kOchreMark = hex(0x9A3B22);
inline constexpr Rgba kGold = hex(0xF2C14E), kCarving = hex(0x3E250F, 0.5);
// The wolf.
inline constexpr Rgba kWolfFur = hex(0x857662), kWolfFurBack = hex(0x5F5446), kWolfBelly = hex(0xC9B89A);
inline constexpr Rgba kWolfSaddle = hex(0x4E4438), kMaw = hex(0x7A2A22), kFang = hex(0xF4EEDC), kWolfEye = hex(0xF2C230);
// Icons and pickups.
inline constexpr Rgba kIconLit = hex(0x6A4A2C), kIconDark = hex(0x2E1D10);
inline constexpr Rgba kJumpGreen = hex(0x9BD36A), kNoRed = hex(0xE2503B), kDisabled = hex(0x9A8E80);
inline constexpr Rgba kHideShade = hex(0xB88A55), kHideLit = hex(0xF0D7A0), kHideDark = hex(0xA67640);
inline constexpr Rgba kHideEnd = hex(0xD9B57C);
// Rocks and stones.
inline constexpr Rgba kWhite = hex(0xFFFFFF);
inline constexpr Rgba kRock1 = hex(0x8C8173), kRock2 = hex(0x7D7466), kRock3 = hex(0x958A78), kRock4 = hex(0x857B6D);
inline constexpr Rgba kPebbleDark = hex(0x6F6A5E);
inline constexpr Rgba kBoulderLit = hex(0xC4B49A), kBoulder = hex(0x857562), kBoulderDark = hex(0x3F3328);
inline constexpr Rgba kBoulderPit = hex(0x4E4135, 0.6);
inline constexpr Rgba kHillTop = hex(0xA0927A), kHill = hex(0x7A6B55), kHillFoot = hex(0x4A3E30);
inline constexpr Rgba kHillRock = hex(0x8A7D68);
// Plants.
inline constexpr Rgba kTuft = hex(0x6B8A34), kTuftDark = hex(0x5E7F2E), kMoss = hex(0x6E8F34);
inline constexpr Rgba kPine = hex(0x4E7A36), kPineDark = hex(0x2F5A2A);
inline constexpr Rgba kBark = hex(0x6B4424), kOakDark = hex(0x3F6A2A), kOakLight = hex(0x5E8A38);
inline constexpr Rgba kOakGlint = hex(0x8DB04E, 0.5);
inline constexpr Rgba kBirch = hex(0xEDE6D6), kBirchLeafDark = hex(0x6F9A3A), kBirchLeafLight = hex(0x9BBE52);
inline constexpr Rgba kFernLow = hex(0x3E7A2E), kFernHigh = hex(0x6FA33E), kFernRib = hex(0x2E5A22);
// The bog.
inline constexpr Rgba kBogTop = hex(0x5E6B3A), kBogMid = hex(0x3F4A26), kBogDeep = hex(0x1F2412);
inline constexpr Rgba kDuckweed = hex(0x8FA35A, 0.7), kBogGlint = hex(0xC9D69A, 0.45);
inline constexpr Rgba kReedDark = hex(0x6B7F2E), kReedLight = hex(0x9AAE4E), kCattail = hex(0x6A3E1E);
// The platform log.
inline constexpr Rgba kLogLit = hex(0xC08A4E), kLog = hex(0x9A6634), kLogDark = hex(0x5A3A1C);
inline constexpr Rgba kLogGrain = hex(0x4A2E14, 0.6), kLogRope = hex(0xD9B87A);
// The totem.
inline constexpr Rgba kTotemShade = hex(0x6E4420), kTotemLit = hex(0xA8713A), kTotemDark = hex(0x5A3518);
// Caves and the camp fire.
inline constexpr Rgba kMoundTop = hex(0xA39580), kMoundMid = hex(0x7E705C), kMoundFoot = hex(0x514538);
inline constexpr Rgba kCaveRock = hex(0x8F826E), kHearthStone = hex(0x9A8E7C), kFireGlow = hex(0xFF9A3A, 0.7);
inline constexpr Rgba kMouthGlow = hex(0x5A2A10), kMouthDeep = hex(0x140C08), kMouthMid = hex(0x24160E);
inline constexpr Rgba kMouthRim = hex(0x3A2A1E);
inline constexpr Rgba kFlameOuter = hex(0xE0501E), kFlameMid = hex(0xF59A2A), kFlameCore = hex(0xFFE28A);
// Flags and the exam slab.
inline constexpr Rgba kBannerGreen = hex(0x5E8F3A), kBannerPurple = hex(0x8E4C9E);
inline constexpr Rgba kSlate = hex(0x6E6458), kSlateDark = hex(0x3E3630);
inline constexpr Rgba kWritingField = hex(0x221B16, 0.92), kWritingRim = hex(0xB88A3A);
// Backdrops: sky and mountains, hills, the near earth.
inline constexpr Rgba kSkyTop = hex(0x4E86B8), kSkyMid = hex(0x9CC2D6), kSkyDawn = hex(0xF2D7A0);
inline constexpr Rgba kSunGlow = hex(0xFFE7A8, 0.8), kSun = hex(0xFFF3CF), kCloud = hex(0xFFFFFF, 0.55);
inline constexpr Rgba kPeaks = hex(0x8A9AB8), kSnow = hex(0xEEF2F6), kFarHills = hex(0x6F8C8A);
inline constexpr Rgba kVolcano = hex(0x6E6A80), kVolcanoShade = hex(0x5C5870), kCraterGlow = hex(0xE0703A, 0.8);
inline constexpr Rgba kHillsBack = hex(0x6E9A4A), kHillsFront = hex(0x7FAA52);
inline constexpr Rgba kFarPineDark = hex(0x2E5A34), kFarPine = hex(0x41704A);
inline constexpr Rgba kTent = hex(0xA8763E), kTentDoor = hex(0x3A2414);
inline constexpr Rgba kChasmTop = hex(0x5A4632, 0), kChasm = hex(0x4A3A2A), kChasmDeep = hex(0x120C08);
inline constexpr Rgba kEarth = hex(0x8A6A3E), kEarthMid = hex(0x6E5030), kEarthDeep = hex(0x3A2818);
inline constexpr Rgba kPebble = hex(0x9A8468), kPebbleDeep = hex(0x5A4634);
inline constexpr Rgba kGrass = hex(0x6E9A3A), kGrassTuft = hex(0x7EAA44);

}  // namespace orvanta::art::primal::palette
