#include "engine/http.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif
#include <curl/curl.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <strings.h>
#include <string>
#include <type_traits>

#include "engine/loop.h"

namespace orvanta::engine {

namespace {

// The curl functions in use. Outside Windows libcurl is loaded at the first request, not with the
// program: it and the TLS, Kerberos and LDAP libraries it needs are about a third of the libraries
// the program would otherwise map and relocate before its first frame.
struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  decltype(&::curl_easy_perform) easy_perform;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_free) free;
};

// Null when libcurl cannot be loaded.
const CurlApi* loadCurl() {
  static CurlApi api;
#ifdef _WIN32
  api = {&::curl_global_init, &::curl_easy_strerror, &::curl_easy_init, &::curl_easy_cleanup,
         &::curl_easy_setopt, &::curl_easy_perform, &::curl_easy_getinfo, &::curl_slist_append,
         &::curl_slist_free_all, &::curl_url, &::curl_url_cleanup, &::curl_url_set, &::curl_url_get, &::curl_free};
  return &api;
#else
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return nullptr;
  bool complete = true;
  auto bind = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
    complete = complete && fn;
  };
  bind(api.global_init, "curl_global_init");
  bind(api.easy_strerror, "curl_easy_strerror");
  bind(api.easy_init, "curl_easy_init");
  bind(api.easy_cleanup, "curl_easy_cleanup");
  bind(api.easy_setopt, "curl_easy_setopt");
  bind(api.easy_perform, "curl_easy_perform");
  bind(api.easy_getinfo, "curl_easy_getinfo");
  bind(api.slist_append, "curl_slist_append");
  bind(api.slist_free_all, "curl_slist_free_all");
  bind(api.url, "curl_url");
  bind(api.url_cleanup, "curl_url_cleanup");
  bind(api.url_set, "curl_url_set");
  bind(api.url_get, "curl_url_get");
  bind(api.free, "curl_free");
  return complete ? &api : nullptr;
#endif
}

const CurlApi* gCurl = nullptr;  // set once by ensureCurlInit, before any other use
const CurlApi& curl() { return *gCurl; }

void ensureCurlInit() {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    const CurlApi* api = loadCurl();
    if (!api) {
      failure = "HTTP client unavailable: libcurl cannot be loaded";
      return;
    }
    const CURLcode result = api->global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) failure = std::string("HTTP client unavailable: ") + api->easy_strerror(result);
    else gCurl = api;
  });
  if (!failure.empty()) throw HttpError(failure);
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl().easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl().slist_free_all(l); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { curl().url_cleanup(u); }
};
struct CurlString {
  char* s = nullptr;
  ~CurlString() { curl().free(s); }
};

bool isLoopbackHost(const std::string& host) {
  if (strcasecmp(host.c_str(), "localhost") == 0) return true;
  if (host == "[::1]") return true;
  in_addr a4;
  if (inet_pton(AF_INET, host.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
  return false;
}

using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// The URL's scheme, checked before any connection: https anywhere, http to this machine only. The
// parsed handle is what the request then uses, so the check and the connection see one URL.
std::string checkedScheme(const std::string& url, UrlHandle& u) {
  u.reset(curl().url());
  if (!u) throw HttpError("Out of memory");
  if (curl().url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) throw HttpError("Malformed URL");
  CurlString scheme, host;
  if (curl().url_get(u.get(), CURLUPART_SCHEME, &scheme.s, 0) != CURLUE_OK ||
      curl().url_get(u.get(), CURLUPART_HOST, &host.s, 0) != CURLUE_OK)
    throw HttpError("Malformed URL");
  std::string s = scheme.s;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s == "https") return s;
  if (s == "http" && isLoopbackHost(host.s)) return s;
  if (s == "http") throw HttpError(std::string("Plain HTTP is refused for ") + host.s + "; use HTTPS");
  throw HttpError("Unsupported URL scheme: " + s);
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

struct Receiver {
  std::vector<uint8_t> body;
  size_t cap;
  bool overflow = false;
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* r = static_cast<Receiver*>(user);
  size_t bytes = size * n;
  if (bytes > r->cap - r->body.size()) {
    r->overflow = true;
    return 0;  // aborts the transfer
  }
  r->body.insert(r->body.end(), data, data + bytes);
  return bytes;
}

long timeoutMillis(double seconds) {
  // curl reads 0 as "no deadline"; keep every deadline finite and at least 1 ms.
  constexpr double maxMs = 24.0 * 3600 * 1000;
  if (!(seconds > 0)) return 1;
  double ms = std::ceil(seconds * 1000);
  return static_cast<long>(std::min(std::max(ms, 1.0), maxMs));
}

}  // namespace

HttpResponse httpPostBlocking(const HttpRequest& request) {
  ensureCurlInit();
  UrlHandle url;
  const std::string scheme = checkedScheme(request.url, url);

  std::unique_ptr<CURL, EasyDeleter> easy(curl().easy_init());
  if (!easy) throw HttpError("Cannot start an HTTP request");
  CURL* c = easy.get();

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  auto addHeader = [&](const std::string& line) {
    curl_slist* next = curl().slist_append(headers.get(), line.c_str());
    if (!next) throw HttpError("Out of memory");
    (void)headers.release();
    headers.reset(next);
  };
  bool callerExpect = false;
  for (const auto& [name, value] : request.headers) {
    // A line break would let a value add headers of its own.
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos)
      throw HttpError("Invalid HTTP header: " + name);
    if (strcasecmp(name.c_str(), "Expect") == 0) callerExpect = true;
    addHeader(name + ": " + value);
  }
  // No "100-continue" round trip before larger bodies.
  if (!callerExpect) addHeader("Expect:");

  Receiver rx{{}, request.maxBodyBytes};
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl().easy_setopt(c, CURLOPT_CURLU, url.get());
  curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMillis(request.timeoutSeconds));
  if (scheme == "http") curl().easy_setopt(c, CURLOPT_NOPROXY, "*");  // loopback never goes through a proxy
  curl().easy_setopt(c, CURLOPT_POST, 1L);
  curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl().easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  curl().easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl().easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(c, CURLOPT_WRITEDATA, &rx);
  curl().easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);

  CURLcode rc = curl().easy_perform(c);
  std::string text = errbuf[0] ? errbuf : curl().easy_strerror(rc);
  if (rx.overflow || rc == CURLE_FILESIZE_EXCEEDED)
    throw HttpError("HTTP answer larger than " + std::to_string(request.maxBodyBytes) + " bytes");
  if (rc == CURLE_OPERATION_TIMEDOUT) throw HttpTimeout("HTTP request timed out: " + text);
  if (rc != CURLE_OK) throw HttpError("HTTP request failed: " + text);

  HttpResponse response;
  long status = 0;
  curl().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.body = std::move(rx.body);
  return response;
}

Task<HttpResponse> httpPost(HttpRequest request) {
  return loop().runBlocking([request = std::move(request)] { return httpPostBlocking(request); });
}

}  // namespace orvanta::engine
