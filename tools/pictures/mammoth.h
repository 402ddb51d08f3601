// The mammoth boss's sheets and its thrown stone.
#pragma once

namespace orvanta::content_gen::pictures {

void mammothPictures();

}  // namespace orvanta::content_gen::pictures
