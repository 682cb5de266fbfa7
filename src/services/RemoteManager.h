#pragma once
// Text documents from the web, fetched once per run: callers of an address whose download
// is under way join it and hear in the order they asked; the answer (empty when the
// download failed) is kept for the rest of the run. Offline, a caller hears an empty text
// at once and nothing is kept, so a later call online downloads. An empty address is never
// fetched. Answers always arrive on the main thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"

class RemoteManager : public SingletonComponent<RemoteManager> {
  ENGINE_TYPE(RemoteManager)

 public:
  using Callback = std::function<void(const std::string&)>;

  void Reflect(engine::Visitor& v) override;

  void GetRemoteInfo(const std::string& uri, Callback callback);
  bool IsDownloaded(const std::string& uri) const { return downloadedUris.count(uri) > 0; }
  bool IsWaiting(const std::string& uri) const { return requestUris.count(uri) > 0; }

  // The address as it may be written to the log: without its query, which can carry keys.
  static std::string LoggableUri(const std::string& uri);

 private:
  void Downloaded(const std::string& uri, std::string text);

  float _timeoutSeconds = 10.f;
  int _maxDocumentKilobytes = 64;
  std::map<std::string, std::string> downloadedUris;
  std::map<std::string, std::vector<Callback>> requestUris;
};
