/*
 * Tests how small JSON documents are downloaded and what callers get when that fails, using a
 * loopback server and a scripted network state. RemoteManager delivers raw text and shares one
 * download among the callers of an address; RemoteUtils turns the text into a GeoDataInfo or falls
 * back to the default in the settings. The HTTP client is a system of the frame loop, so a test
 * has to run frames for an answer to arrive. The last test drives a NetworkManager alone, without
 * the game.
 */
#include <gtest/gtest.h>

#include "../GameTestFixture.h"
#include "../LoopbackServer.h"
#include "../resources/CurrencyTestHelpers.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "services/LocationManager.h"
#include "services/NetworkManager.h"
#include "services/RemoteManager.h"
#include "services/RemoteUtils.h"

namespace {

using engine::NetworkReachability;

// The game with a web client in its frame loop and a scripted network state.
class RemoteManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // The client is registered twice: as a system, so that frames update it, and as the current
    // client, so that downloads find it.
    GameEngine().AddSystem(&http);
    engine::HttpClient::SetCurrent(&http);
    auto* network = CreateWith<NetworkManager>("NetworkManager");
    // The source reads the fixture's member whenever it is asked, so a test changes the network by
    // assigning `reachability` and running a frame.
    network->SetSource([this] { return reachability; });
    NetworkManager::Instance();
    _settings = std::make_unique<LocationRemoteSettings>();
    // These two values mark a fallback: the tests recognise the default by "fail" and "default",
    // which the served documents never combine.
    _settings->defaultValue.status = "fail";
    _settings->defaultValue.country = "default";
  }
  void TearDown() override {
    // The client is a member of the fixture and dies with it, so both references to it are removed
    // before the game is torn down.
    engine::HttpClient::SetCurrent(nullptr);
    GameEngine().RemoveSystem(&http);
    GameTestFixture::TearDown();
  }
  // Frames until `done` holds or the downloads give up.
  template <class Done>
  bool RunUntil(Done done) {
    // Bounded to 400 rounds that wait up to 0.02 seconds each, about 8 seconds of waiting at most,
    // so a lost answer fails the test instead of hanging it.
    for (int i = 0; i < 400 && !done(); ++i) {
      http.WaitForResult(0.02);
      RunFrame();
    }
    // Asked once more because the last frame may have brought the result.
    return done();
  }
  // Overwrites the address in the shared settings. If no answer comes, the check fails but the
  // test continues with an empty GeoDataInfo.
  GeoDataInfo Fetch(const std::string& uri) {
    _settings->uri = uri;
    std::optional<GeoDataInfo> answer;
    RemoteUtils::GetRemoteInfo<GeoDataInfo>(_settings.get(), [&](const GeoDataInfo& info) { answer = info; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); })) << uri;
    return answer.value_or(GeoDataInfo{});
  }

  engine::HttpClient http;
  LoopbackServer server;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::unique_ptr<LocationRemoteSettings> _settings;
};

}  // namespace

TEST_F(RemoteManagerTest, CallersOfOneAddressShareOneDownloadInTheOrderTheyAsked) {
  server.Serve("/geo", R"({"status": "success", "country": "DE"})");
  // Holding the answer keeps the first download open while the other callers ask. Otherwise it
  // might finish early and the sharing would not be tested.
  server.Hold("/geo");
  RemoteManager* remote = RemoteManager::Instance();
  std::vector<std::string> heard;
  for (int caller = 0; caller < 3; ++caller)
    remote->GetRemoteInfo(server.Url("/geo"), [&, caller](const std::string& text) {
      // The caller's number goes in front of the text, so caller 0 gives "0{...}" and the list
      // shows the order of the calls.
      heard.push_back(std::to_string(caller) + text);
    });
  EXPECT_TRUE(remote->IsWaiting(server.Url("/geo")));
  RunFrames(3);
  EXPECT_TRUE(heard.empty());
  server.Release();
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard[0], R"(0{"status": "success", "country": "DE"})");
  EXPECT_EQ(heard[1].front(), '1');
  EXPECT_EQ(heard[2].front(), '2');
  EXPECT_EQ(server.Hits("/geo"), 1);
  // Kept for the run: a later caller hears at once, without a download.
  std::string later;
  remote->GetRemoteInfo(server.Url("/geo"), [&](const std::string& text) { later = text; });
  // No frame runs between the request and this check, so the callback must have been called inside
  // GetRemoteInfo.
  EXPECT_EQ(later, R"({"status": "success", "country": "DE"})");
  EXPECT_EQ(server.Hits("/geo"), 1);
}

TEST_F(RemoteManagerTest, OfflineCallersGetTheDefaultAtOnceAndNothingIsKept) {
  server.Serve("/geo", R"({"status": "success", "country": "ES"})");
  _settings->uri = server.Url("/geo");
  reachability = NetworkReachability::NotReachable;
  // Gives the network manager a frame to read the new state from its source.
  RunFrame();
  std::optional<GeoDataInfo> answer;
  RemoteUtils::GetRemoteInfo<GeoDataInfo>(_settings.get(), [&](const GeoDataInfo& info) { answer = info; });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->country, "default");
  // If the default were kept as a download, the online request below would be answered with it
  // instead of "ES".
  EXPECT_FALSE(RemoteManager::Instance()->IsDownloaded(_settings->uri));
  reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  RunFrame();
  const GeoDataInfo online = Fetch(_settings->uri);
  EXPECT_EQ(online.country, "ES");
  EXPECT_TRUE(online.IsSuccess());
  EXPECT_EQ(online.ToString(), "Country: ES, Success: True");
}

TEST_F(RemoteManagerTest, DamagedOrHostileDocumentsGiveTheDefaultWithALogLine) {
  server.Serve("/notjson", "<html>nope</html>");
  server.Serve("/array", "[1, 2, 3]");
  server.Serve("/types", R"({"status": 5, "country": ["x"]})");
  // Well-formed JSON whose status alone is 200 * 1024 = 204,800 characters long.
  server.Serve("/huge", "{\"status\": \"" + std::string(200 * 1024, 'a') + "\"}");
  // The brackets balance, so what is unusual is the nesting: 100,000 arrays inside each other.
  server.Serve("/deep", std::string(100000, '[') + std::string(100000, ']'));
  server.Serve("/missing", "{}", 404);
  server.Hold("/slow");
  // The redirect leaves HTTP for a local file; it has to end like a failed download.
  server.Redirect("/file", "file:///etc/passwd");
  RemoteManager::Instance();
  for (const char* path : {"/notjson", "/array", "/types", "/huge", "/deep", "/missing", "/file"}) {
    SCOPED_TRACE(path);
    // A new capture per path, so that a message left by an earlier document cannot satisfy the
    // check for this one.
    engine::LogCapture log;
    const GeoDataInfo answer = Fetch(server.Url(path));
    EXPECT_EQ(answer.country, "default");
    EXPECT_EQ(answer.status, "fail");
    EXPECT_TRUE(log.Contains("the defaults are used")) << log.Text();
  }
  // The document's query can carry a key: it never reaches the log.
  engine::LogCapture log;
  const GeoDataInfo answer = Fetch(server.Url("/missing?key=s3cr3t"));
  EXPECT_EQ(answer.country, "default");
  EXPECT_FALSE(log.Contains("s3cr3t")) << log.Text();
}

TEST_F(RemoteManagerTest, ATimeOutGivesTheDefault) {
  server.Hold("/slow");
  // Shortens the time-out to 0.2 seconds, so the download gives up while RunUntil is still running
  // frames.
  ApplyFields(RemoteManager::Instance(), engine::Json::parse(R"({ "_timeoutSeconds": 0.2 })"));
  engine::LogCapture log;
  const GeoDataInfo answer = Fetch(server.Url("/slow"));
  EXPECT_EQ(answer.country, "default");
  // Without its first letter the word matches both "Timeout" and "timeout".
  EXPECT_TRUE(log.Contains("imeout")) << log.Text();
}

TEST_F(RemoteManagerTest, TheShippedGeoLookupAsksNobodyAndAnswersTheDefault) {
  // No address is authored, so nothing goes out and the answer is not a success.
  std::optional<GeoDataInfo> answer;
  LocationManager::Instance()->GetGeographicalCoordinates([&](const GeoDataInfo& info) { answer = info; });
  // No frame has run, so the answer must have come within the call itself.
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->IsSuccess());
  EXPECT_EQ(http.StartedDownloads(), 0);
  // An answer that found nobody is no success either.
  server.Serve("/fail", R"({"status": "fail", "country": "", "message": "private range"})");
  const GeoDataInfo failed = Fetch(server.Url("/fail"));
  EXPECT_FALSE(failed.IsSuccess());
  // The document was readable, so its own empty country is delivered and not replaced by
  // "default".
  EXPECT_EQ(failed.country, "");
}

TEST(NetworkManagerTest, ReportsOnlyChangesOfReachability) {
  NetworkReachability now = NetworkReachability::ReachableViaLocalAreaNetwork;
  NetworkManager manager;
  manager.SetSource([&] { return now; });
  manager.Initialize();
  std::vector<bool> heard;
  manager.OnNetworkReachabilityChanged.Subscribe([&](bool has) { heard.push_back(has); });
  manager.SetNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  manager.SetNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);  // Wi-Fi to mobile data
  manager.SetNetworkReachability(NetworkReachability::NotReachable);
  manager.SetNetworkReachability(NetworkReachability::NotReachable);
  // Four calls give two events. LAN to LAN is no change, LAN to mobile data reports true although
  // a network was there before, losing it reports false, and losing it again reports nothing.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(manager.HasNetwork());
}
