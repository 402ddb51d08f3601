// The primal ground's edge pictures: pit lips and the terrain's grass strip.
#pragma once

namespace orvanta::content_gen::pictures {

void primalGroundPictures();

}  // namespace orvanta::content_gen::pictures
