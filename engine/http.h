// HTTPS POST through libcurl: one deadline for the whole exchange, certificate checks always on,
// the answer's body capped. Plain http is accepted for loopback addresses only (tests).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/task.h"

namespace orvanta::engine {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 20;
  size_t maxBodyBytes = 4 * 1024 * 1024;
};

struct HttpResponse {
  int status = 0;
  std::vector<uint8_t> body;
};

// A transport failure: no connection, name resolution, TLS, refused scheme, body too large.
class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The deadline passed before the exchange finished.
class HttpTimeout : public HttpError {
 public:
  using HttpError::HttpError;
};

// Runs on a worker; resumes on the UI thread.
Task<HttpResponse> httpPost(HttpRequest request);
// The same, blocking (worker threads and tools only).
HttpResponse httpPostBlocking(const HttpRequest& request);

}  // namespace orvanta::engine
