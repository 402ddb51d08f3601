// The answer the stand-in HTTP client gives to every request (fake_http.cpp).
#pragma once

#include "engine/http.h"

namespace orvanta::fuzz {
extern engine::HttpResponse nextResponse;
}
