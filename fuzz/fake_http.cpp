// Stands in for the engine's HTTP client at link time: every request is answered at once with the
// response the target set, so the answer readers run without a network.
#include "fuzz/fake_http.h"

#include "engine/http.h"

namespace orvanta::fuzz {
engine::HttpResponse nextResponse{200, {}};
}

namespace orvanta::engine {

HttpResponse httpPostBlocking(const HttpRequest& request) {
  // The real client refuses an answer above the request's cap.
  if (fuzz::nextResponse.body.size() > request.maxBodyBytes) throw HttpError("HTTP answer too large");
  return fuzz::nextResponse;
}

Task<HttpResponse> httpPost(HttpRequest request) { co_return httpPostBlocking(request); }

}  // namespace orvanta::engine
