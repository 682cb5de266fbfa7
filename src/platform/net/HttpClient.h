#pragma once
// Web GET of text documents, off the main thread. Requests go to one worker thread that
// downloads with curl; callers of the same address while its download runs share it. The
// answers wait in a queue until Deliver() runs them on the calling (main) thread, which the
// frame loop does every frame once the client is added as a system.
//
// Only http and https addresses are accepted (no file, no other scheme, also not through a
// redirect); an address with spaces, control characters or more than MaxUrlLength characters
// is refused without a request. Every request has a time-out and a cap on the body size.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Engine.h"

namespace engine {

struct HttpResponse {
  // True for a 2xx answer that arrived whole.
  bool ok = false;
  long status = 0;
  std::string body;
  // Why it failed, for the log; empty on success.
  std::string error;
};

class HttpClient final : public EngineSystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static constexpr size_t MaxUrlLength = 2048;
  static constexpr double DefaultTimeoutSeconds = 10.0;
  static constexpr size_t DefaultMaxBodyBytes = 1 << 20;

  HttpClient();
  // Stops the worker; a download under way is cut at its next progress check.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the running session, or null when none is installed.
  static HttpClient* Current();
  static void SetCurrent(HttpClient* client);

  // Starts (or joins) the download of `url`; `callback` runs in a later Deliver().
  void Get(const std::string& url, Callback callback, double timeoutSeconds = DefaultTimeoutSeconds);
  // Runs the callbacks of finished downloads (each address's callers in the order they
  // asked); returns how many ran.
  int Deliver();
  void Update() override { Deliver(); }
  // Blocks until a finished download waits for Deliver() or `seconds` pass; for tools and
  // tests that have no frame loop.
  bool WaitForResult(double seconds);
  // Downloads asked for and not yet delivered.
  size_t Pending() const;
  // Downloads started on the network (shared ones count once).
  int StartedDownloads() const;

  void SetMaxBodyBytes(size_t bytes) { _maxBodyBytes = bytes; }

  // True for an address this client fetches; otherwise `why` says what is wrong with it.
  static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);

 private:
  struct Job {
    std::string url;
    double timeoutSeconds = DefaultTimeoutSeconds;
  };
  struct Finished {
    std::string url;
    HttpResponse response;
  };

  void Work();
  HttpResponse Download(const Job& job);

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _done;
  std::deque<Job> _jobs;
  std::vector<Finished> _finished;
  // Callbacks per address, in the order they asked; an address is here while it downloads.
  std::map<std::string, std::vector<Callback>> _waiting;
  bool _stopping = false;
  // Read by the transfer's progress check, so a closing game does not wait out a time-out.
  std::atomic<bool> _abort{false};
  int _started = 0;
  size_t _maxBodyBytes = DefaultMaxBodyBytes;
  std::thread _worker;
};

}  // namespace engine
