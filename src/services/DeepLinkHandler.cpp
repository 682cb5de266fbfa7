/*
 * Turns a marketing link into a key and runs the action authored for it. HandleDeepLink validates
 * through ParseLink, looks the key up with GetImplementation and calls Apply; a failure at either
 * step logs a warning and ends there. ParseLink and Shown are static, so AppsFlyerAnalytics uses
 * them without an instance.
 */
#include "services/DeepLinkHandler.h"

#include <cctype>

#include "platform/scene/ComponentLog.h"

void DeepLinkHandler::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_implementations", _implementations);
}

std::string DeepLinkHandler::Shown(const std::string& link) {
  std::string shown;
  // Unsigned, because std::isprint is undefined for negative values, which bytes above 127 can be
  // as plain char.
  for (unsigned char c : link) {
    // A 48-character link is shown whole; one of 60 shows its first 48 followed by the full
    // length.
    if (shown.size() >= 48) {
      shown += "... (" + std::to_string(link.size()) + " characters)";
      break;
    }
    shown += std::isprint(c) ? static_cast<char>(c) : '?';
  }
  return "'" + shown + "'";
}

bool DeepLinkHandler::ParseLink(const std::string& link, std::string& key, std::string& problem) {
  std::string value = link;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. A bare key passes through unchanged.
  if (value.rfind(Scheme, 0) == 0) value.erase(0, std::char_traits<char>::length(Scheme));
  // Desktop handlers may add a trailing slash to a bare scheme link.
  if (!value.empty() && value.back() == '/') value.pop_back();
  // Tested after the stripping, so a scheme with nothing behind it or a lone slash also ends here.
  if (value.empty()) {
    problem = "it names no key";
    return false;
  }
  // The scheme and the one removed slash don't count towards the limit.
  if (value.size() > MaxKeyLength) {
    problem = "it is longer than " + std::to_string(MaxKeyLength) + " characters";
    return false;
  }
  for (unsigned char c : value)
    if (!std::isalnum(c) && c != '_' && c != '-') {
      problem = "a key has only letters, digits, '_' and '-'";
      return false;
    }
  // Written only on success; on failure the caller's key keeps its old value.
  key = value;
  return true;
}

DeepLinkImplementation* DeepLinkHandler::GetImplementation(const std::string& key) const {
  for (const engine::Ref<DeepLinkImplementation>& implementation : _implementations)
    if (DeepLinkImplementation* found = implementation.Get())
      if (found->Key() == key) return found;
  return nullptr;
}

void DeepLinkHandler::HandleDeepLink(const std::string& value) {
  std::string key;
  std::string problem;
  if (!ParseLink(value, key, problem)) {
    engine::ComponentLog::Warning(*this, "the deep link " + Shown(value) + " is ignored: " + problem);
    return;
  }
  DeepLinkImplementation* implementation = GetImplementation(key);
  if (!implementation) {
    engine::ComponentLog::Warning(*this, "no action for the deep link '" + key + "'; it is ignored");
    return;
  }
  engine::ComponentLog::Info(*this, "deep link '" + key + "'");
  implementation->Apply();
}
