// The greece3 theme's colours: classical Athens under a deep blue sky. White marble warmed by the
// sun, with the painted friezes' blue and red; terracotta roof tiles and the orange clay of the
// potters with their black glaze; grey-green olives and dark cypresses; limestone hills going
// violet in the distance; outlined in the black-brown of the vase glaze.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece3::palette {

inline constexpr Rgba kInk = hex(0x241914), kNone = hex(0x000000, 0);
// Marble: lit, mid, shaded, the joints, and the far marble seen through haze.
inline constexpr Rgba kMarbleLit = hex(0xFBF6EA), kMarble = hex(0xE6DDCB), kMarbleShade = hex(0xBDB29C);
inline constexpr Rgba kMarbleDark = hex(0x8C8270), kMarbleJoint = hex(0x9A8E78, 0.55);
// The stucco over shell limestone of the temple at Olympia.
inline constexpr Rgba kStucco = hex(0xF1E8D2), kStuccoShade = hex(0xC8B690);
inline constexpr Rgba kMarbleFar = hex(0xEDE6D8), kMarbleFarShade = hex(0xC9C0B0);
// Paint on the marble: the frieze's blue ground and the red of mouldings, gilded bronze.
inline constexpr Rgba kFriezeBlue = hex(0x2F5F9E), kFriezeBlueDark = hex(0x1F4276), kMouldRed = hex(0xB23A2A);
inline constexpr Rgba kGold = hex(0xE4B548), kGoldDark = hex(0xA8802C), kBronze = hex(0xB8793A);
inline constexpr Rgba kBronzeDark = hex(0x7E4E24), kBronzeGreen = hex(0x4E8C78);
// Clay: roof tiles, pots, the black glaze, the potter's slip.
inline constexpr Rgba kTile = hex(0xC4583A), kTileShade = hex(0x8E3826), kClay = hex(0xD98248);
inline constexpr Rgba kClayLit = hex(0xEFA468), kClayShade = hex(0xA85A2E), kGlaze = hex(0x1C1412);
inline constexpr Rgba kSlipWhite = hex(0xF4EBD8);
// Plaster of houses and the stoa's back wall.
inline constexpr Rgba kPlaster = hex(0xEADFC6), kPlasterShade = hex(0xC6B694), kDoor = hex(0x3A2418);
inline constexpr Rgba kWood = hex(0x8A5A34), kWoodDark = hex(0x5C3A20), kShaft = hex(0x8E6438);
// Cloth of banners.
inline constexpr Rgba kSaffron = hex(0xE0A030), kPurple = hex(0x7A2E5E), kWool = hex(0xF2ECDC);
// The rock of the Acropolis and the hills: limestone.
inline constexpr Rgba kRockLit = hex(0xD8C8A8), kRock = hex(0xB8A486), kRockShade = hex(0x8C7A60);
inline constexpr Rgba kRockDark = hex(0x5E5040), kRockFar = hex(0xB7A896), kRockFarShade = hex(0x988A7A);
// Earth: the red-brown soil of Attica, its pebbles and the dry grass of summer.
inline constexpr Rgba kEarthLit = hex(0xD7A878), kEarth = hex(0xB9835A), kEarthShade = hex(0x8E5E3C);
inline constexpr Rgba kEarthDeep = hex(0x5E3C26), kEarthDark = hex(0x2E1C12), kPebble = hex(0xD8CCB4);
inline constexpr Rgba kDryGrass = hex(0xB8A850), kGrass = hex(0x7F9A48), kThyme = hex(0x8E6AA6);
// Trees: olives grey-green with silver undersides, dark cypresses, a plane's fresh green.
inline constexpr Rgba kOlive = hex(0x6E8656), kOliveLit = hex(0xA8B888), kOliveSilver = hex(0xC8D0B4);
inline constexpr Rgba kOliveBark = hex(0x6A5A48), kOliveBarkDark = hex(0x463A2E), kOliveFruit = hex(0x3A3A2A);
inline constexpr Rgba kCypress = hex(0x2C4A30), kCypressLit = hex(0x4A6E44), kCypressDark = hex(0x1A3020);
inline constexpr Rgba kPlaneLeaf = hex(0x5E9A44), kPlaneLeafLit = hex(0x9CC866), kPlaneBark = hex(0xC2B496);
inline constexpr Rgba kPlaneBarkPatch = hex(0x8E8A6A);
// Water: a spring-fed pond with reeds, the sea far off.
inline constexpr Rgba kPondTop = hex(0x4E9CB4), kPond = hex(0x236F90), kPondDeep = hex(0x0F3C56);
inline constexpr Rgba kPondGlint = hex(0xDFF4FA, 0.6), kPondRipple = hex(0x9AD2E2, 0.55);
inline constexpr Rgba kReed = hex(0x8AA048), kReedDark = hex(0x5E7434), kOleander = hex(0xE57898);
inline constexpr Rgba kSea = hex(0x2C78B8), kSeaLit = hex(0x6AAAD8);
// Sky and the far hills.
inline constexpr Rgba kSkyTop = hex(0x1E64B8), kSkyMid = hex(0x5A9ADC), kSkyHaze = hex(0xD8E8F2);
inline constexpr Rgba kSun = hex(0xFFFBEA), kSunGlow = hex(0xFFF0B8, 0.8), kCloud = hex(0xFFFFFF);
inline constexpr Rgba kHillFar = hex(0x9A96B8), kHillMid = hex(0x8C8C9C), kHillNear = hex(0xA89C82);
inline constexpr Rgba kPlainFar = hex(0xC4B48E), kPlain = hex(0xC7A878);
inline constexpr Rgba kChasmTop = hex(0x5A3A24, 0), kChasm = hex(0x4A3020), kChasmDeep = hex(0x140C06);

}  // namespace orvanta::art::greece3::palette
