#pragma once
// A web server on the loopback address, on a port of the system's choosing, for one test.
// Documents are served as set; a held address answers only once Release() is called (or
// the server stops), so several callers can be made to meet one download.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer() {
    _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(_mutex);
      ++_hits[req.path];
      if (_held.count(req.path)) _release.wait(lock, [this] { return _released || _stopping; });
      auto doc = _documents.find(req.path);
      if (doc == _documents.end()) {
        res.status = 404;
        return;
      }
      if (!doc->second.redirect.empty()) {
        res.set_redirect(doc->second.redirect);
        return;
      }
      res.status = doc->second.status;
      res.set_content(doc->second.body, "application/json");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  ~LoopbackServer() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
    }
    _release.notify_all();
    _server.stop();
    _thread.join();
  }

  void Serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard<std::mutex> lock(_mutex);
    _documents[path] = {std::move(body), status, {}};
  }
  void Redirect(const std::string& path, std::string to) {
    std::lock_guard<std::mutex> lock(_mutex);
    _documents[path] = {{}, 302, std::move(to)};
  }
  // Answers on `path` wait for Release(); an address never served waits until the end.
  void Hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _held[path] = true;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _released = true;
    }
    _release.notify_all();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  int Hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _hits[path];
  }

 private:
  struct Document {
    std::string body;
    int status = 200;
    std::string redirect;
  };
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _release;
  std::map<std::string, Document> _documents;
  std::map<std::string, bool> _held;
  std::map<std::string, int> _hits;
  bool _released = false;
  bool _stopping = false;
};
