#pragma once
// Runs the authored action of a marketing link. A link arrives as "crowdrun://<key>" or as
// the bare key; a key is 1 to 64 letters, digits, '_' or '-'. Anything else (spaces, quotes,
// paths, very long values) and keys no action has are logged and ignored.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "services/DeepLinkImplementation.h"

class DeepLinkHandler : public SingletonComponent<DeepLinkHandler> {
  ENGINE_TYPE(DeepLinkHandler)

 public:
  static constexpr const char* Scheme = "crowdrun://";
  static constexpr size_t MaxKeyLength = 64;

  void Reflect(engine::Visitor& v) override;

  void HandleDeepLink(const std::string& value);
  DeepLinkImplementation* GetImplementation(const std::string& key) const;

  // The key a link names; false (and `problem` says why) when it names none.
  static bool ParseLink(const std::string& link, std::string& key, std::string& problem);
  // The link as it may be shown in the log: printable, short.
  static std::string Shown(const std::string& link);

 private:
  std::vector<engine::Ref<DeepLinkImplementation>> _implementations;
};
