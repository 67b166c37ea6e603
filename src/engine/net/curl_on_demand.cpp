// libcurl's entry points that the HTTP client calls, loaded from libcurl.so.4 on the first call instead of linked:
// only uploads speak HTTP, so a start that sends nothing never pays the loader for libcurl and the dozens of
// libraries it brings. Without the library every call fails the way curl fails (a null handle, an error code),
// and the client reports that the request could not start.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct CurlApi {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
};

template <class F>
bool Take(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

// The loaded library's functions, or null when it is missing or lacks one of them.
const CurlApi* Api() {
  static const CurlApi* api = [] () -> const CurlApi* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static CurlApi loaded;
    const bool whole = Take(library, "curl_global_init", loaded.global_init) &&
                       Take(library, "curl_easy_init", loaded.easy_init) &&
                       Take(library, "curl_easy_setopt", loaded.easy_setopt) &&
                       Take(library, "curl_easy_perform", loaded.easy_perform) &&
                       Take(library, "curl_easy_getinfo", loaded.easy_getinfo) &&
                       Take(library, "curl_easy_strerror", loaded.easy_strerror) &&
                       Take(library, "curl_easy_cleanup", loaded.easy_cleanup) &&
                       Take(library, "curl_slist_append", loaded.slist_append) &&
                       Take(library, "curl_slist_free_all", loaded.slist_free_all);
    return whole ? &loaded : nullptr;
  }();
  return api;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const CurlApi* api = Api();
  return api ? api->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const CurlApi* api = Api();
  return api ? api->easy_init() : nullptr;
}

// An option's one argument is a long, a pointer (text, object, function) or a curl_off_t, by the option's range.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  const CurlApi* api = Api();
  if (!api) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode rc;
  if (option < CURLOPTTYPE_OBJECTPOINT) rc = api->easy_setopt(curl, option, va_arg(args, long));
  else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
    rc = api->easy_setopt(curl, option, va_arg(args, curl_off_t));
  else rc = api->easy_setopt(curl, option, va_arg(args, void*));
  va_end(args);
  return rc;
}

CURLcode curl_easy_perform(CURL* curl) {
  const CurlApi* api = Api();
  return api ? api->easy_perform(curl) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer that follows.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  const CurlApi* api = Api();
  if (!api) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return api->easy_getinfo(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
  const CurlApi* api = Api();
  return api ? api->easy_strerror(code) : "libcurl (libcurl.so.4) cannot be loaded";
}

void curl_easy_cleanup(CURL* curl) {
  if (const CurlApi* api = Api()) api->easy_cleanup(curl);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const CurlApi* api = Api();
  return api ? api->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (const CurlApi* api = Api()) api->slist_free_all(list);
}

}  // extern "C"
