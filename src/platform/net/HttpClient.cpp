/*
 * Fetches web documents on one worker thread and hands the answers back on the thread that calls
 * Deliver(). Get() files the callback under its address and queues a job only for the first
 * caller; Work() takes jobs one at a time, runs Download() and puts the response in _finished.
 * Deliver() then matches finished addresses with their waiting callbacks and runs them. The mutex
 * guards the queues, the callback map, the start count and the stop flag, and is released during
 * downloads and callbacks. A separate atomic flag lets the destructor cut short a running
 * transfer.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

HttpClient*& CurrentClient() {
  static HttpClient* client = nullptr;
  return client;
}

std::once_flag& CurlInit() {
  static std::once_flag flag;
  return flag;
}

// State of one download, reached by both curl callbacks through their user pointer; it must
// outlive curl_easy_perform().
struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body never grows past the cap; a body of exactly maxBytes
  // still passes.
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // curl stops the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A non-zero return makes curl abort the transfer, which is how shutdown interrupts a slow server.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->stopping && transfer->stopping->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient() {
  // curl's global set-up has to run once per process, however many clients are created.
  std::call_once(CurlInit(), [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _worker = std::thread([this] { Work(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the lock so the worker cannot miss it between testing its wait condition and going
    // to sleep.
    _stopping = true;
  }
  // Must be set before join(), or the destructor could wait for the running transfer's whole
  // time-out.
  _abort = true;
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
  // A client installed later by SetCurrent() stays in place; only a pointer to this object is
  // cleared.
  if (CurrentClient() == this) CurrentClient() = nullptr;
}

HttpClient* HttpClient::Current() { return CurrentClient(); }
void HttpClient::SetCurrent(HttpClient* client) { CurrentClient() = client; }

bool HttpClient::IsAllowedUrl(const std::string& url, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (url.empty()) return refuse("the address is empty");
  if (url.size() > MaxUrlLength) return refuse("the address is too long");
  // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return refuse("the address holds spaces or control characters");
  const bool http = url.rfind("http://", 0) == 0;
  const bool https = url.rfind("https://", 0) == 0;
  if (!http && !https) return refuse("only http and https addresses are fetched");
  const size_t hostStart = http ? 7 : 8;
  if (url.size() <= hostStart || url[hostStart] == '/') return refuse("the address names no host");
  return true;
}

void HttpClient::Get(const std::string& url, Callback callback, double timeoutSeconds) {
  std::string why;
  std::lock_guard<std::mutex> lock(_mutex);
  if (!IsAllowedUrl(url, &why)) {
    // Answered on the next delivery like any other failure, never inside the call.
    HttpResponse refused;
    refused.error = why;
    auto& callers = _waiting[url];
    // One queued refusal answers all the callers waiting on this address. The verdict depends on
    // the address alone, so refused and accepted requests never share a list.
    const bool first = callers.empty();
    callers.push_back(std::move(callback));
    if (first) _finished.push_back({url, std::move(refused)});
    _done.notify_all();
    return;
  }
  auto& callers = _waiting[url];
  // The entry stays until Deliver() removes it, so a caller arriving after the download finished
  // but before delivery also shares that answer. The first caller's time-out applies to those who
  // join.
  const bool first = callers.empty();
  callers.push_back(std::move(callback));
  if (!first) return;  // joins the download under way
  _jobs.push_back({url, timeoutSeconds > 0 ? timeoutSeconds : DefaultTimeoutSeconds});
  // Counts jobs when they are queued; refused addresses and joined requests do not add to it.
  ++_started;
  _wake.notify_one();
}

int HttpClient::Deliver() {
  std::vector<std::pair<std::vector<Callback>, HttpResponse>> ready;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    for (Finished& finished : _finished) {
      auto it = _waiting.find(finished.url);
      if (it == _waiting.end()) continue;
      // Callbacks are moved out and their entry erased under the lock, then run after it is
      // released. A callback can therefore call Get() without deadlock, and asking for the same
      // address again starts a new download.
      ready.emplace_back(std::move(it->second), std::move(finished.response));
      _waiting.erase(it);
    }
    _finished.clear();
  }
  int ran = 0;
  for (auto& [callbacks, response] : ready)
    for (Callback& callback : callbacks) {
      if (callback) callback(response);
      ++ran;
    }
  return ran;
}

bool HttpClient::WaitForResult(double seconds) {
  std::unique_lock<std::mutex> lock(_mutex);
  // Leaves the result in the queue for Deliver(); an answer already waiting returns true at once.
  return _done.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_finished.empty(); });
}

size_t HttpClient::Pending() const {
  std::lock_guard<std::mutex> lock(_mutex);
  size_t count = 0;
  for (const auto& [url, callbacks] : _waiting) count += callbacks.size();
  return count;
}

int HttpClient::StartedDownloads() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _started;
}

void HttpClient::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      // Stopping wins over queued work: jobs not yet begun are dropped and their callbacks do not
      // run.
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    HttpResponse response = Download(job);
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _finished.push_back({job.url, std::move(response)});
    }
    _done.notify_all();
  }
}

HttpResponse HttpClient::Download(const Job& job) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "curl could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = _maxBodyBytes;
  transfer.stopping = &_abort;
  // curl takes whole milliseconds: 2.5 seconds becomes 2500.
  const long timeoutMs = static_cast<long>(job.timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Only the web schemes, also after a redirect: a document can never name a local file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for time-outs, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // curl calls the progress function only when this option is switched off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "crowdrun");
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);
  // Checked before the curl code, which would report the refused chunk only as a general write
  // error.
  if (transfer.tooLarge) {
    response.error = "the answer is larger than " + std::to_string(_maxBodyBytes) + " bytes";
    return response;
  }
  if (code != CURLE_OK) {
    response.error = curl_easy_strerror(code);
    return response;
  }
  if (response.status < 200 || response.status >= 300) {
    response.error = "the server answered " + std::to_string(response.status);
    // The body of an error answer is kept for the caller, although ok stays false.
    response.body = std::move(transfer.body);
    return response;
  }
  response.ok = true;
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace engine
