/*
 * Checks an address and then hands it to the installed backend, or records it when there is none.
 * The backend and the record live in function-local statics, created on first use.
 */
#include "platform/runtime/UrlOpener.h"

#include <cctype>

#include "platform/runtime/Log.h"

namespace engine {

namespace {

std::unique_ptr<UrlOpener::Backend>& CurrentBackend() {
  static std::unique_ptr<UrlOpener::Backend> backend;
  return backend;
}

std::vector<std::string>& RecordedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // An address of exactly 2048 bytes still passes.
  if (!scheme || url.size() > 2048) return false;
  // No spaces or control characters: the address is one argument, as it is.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("UrlOpener: refused to open \"" + url + "\": it is not a web address (http or https, without spaces)");
    return false;
  }
  Backend* backend = CurrentBackend().get();
  if (!backend) {
    Log::Info("UrlOpener: would open " + url);
    RecordedUrls().push_back(url);
    // Recording counts as success, so callers take the same path with or without a backend.
    return true;
  }
  if (backend->Open(url)) return true;
  Log::Error("UrlOpener: could not open " + url);
  return false;
}

void UrlOpener::SetBackend(std::unique_ptr<Backend> backend) { CurrentBackend() = std::move(backend); }

const std::vector<std::string>& UrlOpener::Recorded() { return RecordedUrls(); }

void UrlOpener::ClearRecorded() { RecordedUrls().clear(); }

}  // namespace engine
