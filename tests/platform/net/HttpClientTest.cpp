/*
 * Runs the HTTP client against a loopback server and checks how requests are shared, answered,
 * failed and refused. Get only queues work: callbacks run when the test thread calls Deliver, so a
 * test asks first, then pumps until the expected number of answers has run. That lets callbacks
 * write to the test's locals without a lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../LoopbackServer.h"
#include "platform/net/HttpClient.h"

namespace {

// Delivers on this thread until `count` callbacks ran or the wait gives up.
int DeliverUntil(engine::HttpClient& client, int count) {
  // One Deliver may run several callbacks, so the sum can pass `count`; callers compare for
  // equality, which also catches extra answers. The loop stops after 200 waits, so a lost answer
  // fails the test instead of hanging it.
  int ran = 0;
  for (int tries = 0; ran < count && tries < 200; ++tries) {
    client.WaitForResult(0.05);
    ran += client.Deliver();
  }
  return ran;
}

}  // namespace

TEST(HttpClientTest, ThreeCallersOfOneAddressShareOneDownloadAndHearInOrder) {
  LoopbackServer server;
  server.Serve("/doc", R"({"value": 7})");
  // Holding the answer keeps the first download open while the other two callers ask. Without it
  // the first could finish early and leave nothing to share.
  server.Hold("/doc");
  engine::HttpClient client;
  std::vector<int> order;
  std::vector<std::string> bodies;
  // The caller number is captured by value because the loop variable is gone by the time the
  // callbacks run.
  for (int caller = 0; caller < 3; ++caller)
    client.Get(server.Url("/doc"), [&, caller](const engine::HttpResponse& r) {
      order.push_back(caller);
      bodies.push_back(r.body);
    });
  // Nothing is answered inside Get or before the main thread delivers.
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(client.Pending(), 3u);
  server.Release();
  EXPECT_EQ(DeliverUntil(client, 3), 3);
  EXPECT_EQ(server.Hits("/doc"), 1);
  EXPECT_EQ(client.StartedDownloads(), 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (const std::string& body : bodies) EXPECT_EQ(body, R"({"value": 7})");
  EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClientTest, AnswersOnTheDeliveringThreadOnly) {
  LoopbackServer server;
  server.Serve("/doc", "{}");
  engine::HttpClient client;
  // A default-built id belongs to no running thread, so the last check cannot pass by accident.
  std::thread::id answeredOn;
  client.Get(server.Url("/doc"), [&](const engine::HttpResponse&) { answeredOn = std::this_thread::get_id(); });
  ASSERT_EQ(DeliverUntil(client, 1), 1);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST(HttpClientTest, FailuresReachTheCallerAsErrors) {
  LoopbackServer server;
  // Never released, so only the 0.2 timeout can end this request.
  server.Hold("/slow");
  server.Serve("/big", std::string(4096, 'x'));
  server.Redirect("/moved", "file:///etc/passwd");
  engine::HttpClient client;
  client.SetMaxBodyBytes(1024);
  struct Case {
    std::string url;
    double timeout;
    std::string errorPart;
  };
  // An empty errorPart asks for some error text without fixing its wording, and "imeout" matches
  // either case of the first letter.
  const std::vector<Case> cases = {
      {server.Url("/slow"), 0.2, "imeout"},
      {server.Url("/big"), 5, "larger than 1024"},
      {server.Url("/missing"), 5, "404"},
      {server.Url("/moved"), 5, ""},  // a redirect to a file is not followed
      {"http://127.0.0.1:1/refused", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    bool answered = false;
    engine::HttpResponse response;
    client.Get(c.url, [&](const engine::HttpResponse& r) {
      answered = true;
      response = r;
    }, c.timeout);
    ASSERT_EQ(DeliverUntil(client, 1), 1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(response.ok);
    EXPECT_FALSE(response.error.empty());
    if (!c.errorPart.empty()) {
      EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
    }
    EXPECT_NE(response.body, "late");
  }
}

TEST(HttpClientTest, RefusesAddressesThatAreNotWebAddresses) {
  engine::HttpClient client;
  const std::vector<std::string> refused = {
      "", "file:///etc/passwd", "ftp://example.invalid/x", "http://", "https:///path",
      "http://host/a b", "http://host/\n", "gopher://x", "javascript:alert(1)", "http://" + std::string(3000, 'a'),
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    std::string why;
    EXPECT_FALSE(engine::HttpClient::IsAllowedUrl(url, &why));
    EXPECT_FALSE(why.empty());
    bool answered = false;
    client.Get(url, [&](const engine::HttpResponse& r) {
      answered = true;
      EXPECT_FALSE(r.ok);
    });
    EXPECT_FALSE(answered);
    // A refused address is still answered through Deliver, never inside Get. No wait is needed
    // since no download has to finish.
    EXPECT_EQ(client.Deliver(), 1);
    EXPECT_TRUE(answered);
  }
  EXPECT_EQ(client.StartedDownloads(), 0);
  EXPECT_TRUE(engine::HttpClient::IsAllowedUrl("https://example.invalid/settings.json"));
}
