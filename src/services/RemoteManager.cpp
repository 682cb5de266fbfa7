/*
 * Answers requests for web texts from a cache by address, or queues the callback and lets the
 * first one in the queue start the download. The outcome of a download, good or bad, ends in
 * Downloaded, which stores the text, takes the queue out and then calls the callbacks.
 */
#include "services/RemoteManager.h"

#include "platform/net/HttpClient.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "services/NetworkManager.h"

void RemoteManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_timeoutSeconds", _timeoutSeconds);
  v("_maxDocumentKilobytes", _maxDocumentKilobytes);
}

std::string RemoteManager::LoggableUri(const std::string& uri) {
  const size_t query = uri.find_first_of("?#");
  std::string shown = query == std::string::npos ? uri : uri.substr(0, query) + "?...";
  // Measured after the query is dropped: a plain address of 200 characters shows its first 120 and
  // three dots.
  if (shown.size() > 120) shown = shown.substr(0, 120) + "...";
  return shown;
}

void RemoteManager::GetRemoteInfo(const std::string& uri, Callback callback) {
  if (uri.empty()) {
    if (callback) callback({});
    return;
  }
  if (auto cached = downloadedUris.find(uri); cached != downloadedUris.end()) {
    if (callback) callback(cached->second);
    return;
  }
  NetworkManager* network = NetworkManager::Instance();
  if (!network || !network->HasNetwork()) {
    if (callback) callback({});
    return;
  }
  auto& waiting = requestUris[uri];
  // A null callback is queued too, so a call without one can still start a download that fills the
  // cache.
  waiting.push_back(std::move(callback));
  if (waiting.size() > 1) return;  // joins the download under way
  engine::HttpClient* http = engine::HttpClient::Current();
  if (!http) {
    engine::ComponentLog::Warning(*this, "no web client runs; " + LoggableUri(uri) + " is answered empty");
    Downloaded(uri, {});
    return;
  }
  // A limit of zero or less counts as one kilobyte. The default 64 gives 65536 bytes, and a body
  // of exactly that size is accepted.
  const size_t cap = static_cast<size_t>(_maxDocumentKilobytes > 0 ? _maxDocumentKilobytes : 1) * 1024;
  http->Get(uri, engine::OwnedCallback(this, [this, uri, cap](const engine::HttpResponse& response) {
    std::string text;
    if (!response.ok)
      engine::ComponentLog::Warning(*this, "can't fetch " + LoggableUri(uri) + ": " + response.error + "; the defaults are used");
    else if (response.body.size() > cap)
      engine::ComponentLog::Warning(*this, "the document at " + LoggableUri(uri) + " is larger than " + std::to_string(cap) +
                                               " bytes; the defaults are used");
    else
      text = response.body;
    Downloaded(uri, std::move(text));
  }), _timeoutSeconds);
}

void RemoteManager::Downloaded(const std::string& uri, std::string text) {
  downloadedUris[uri] = text;
  // The queue is taken out before the callbacks run, so one that asks for the same address again
  // is answered from the cache and can't change the list being walked.
  auto waiting = std::move(requestUris[uri]);
  requestUris.erase(uri);
  for (Callback& callback : waiting)
    if (callback) callback(downloadedUris[uri]);
}
