// The authoring-time configuration import against a local web service: the address it asks,
// the members it copies, and failures that change nothing.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/backends/desktop/curl_web_backend.h"
#include "engine/core/log.h"
#include "engine/web/web_requests.h"
#include "gameutils/root/ov_config.h"

namespace Orvane::GameUtils {
namespace {

// Ad unit ids are filled in for Android and left empty for iOS, so an import that mixed up the two
// platforms would leave AndroidInterstitial empty and fail the first test.
constexpr const char* kRecord = R"({"data": {"key": "sr-1", "isOrvane": true, "name": "Splash Rider",
  "facebook_app_id": "fb-77", "ios_key": "", "admob_android_app_id": "am-1", "admob_ios_app_id": "",
  "applovin": {"adunits": {"ios": {"interstitial": "", "rewarded": "", "banner": ""},
                           "android": {"interstitial": "int-9", "rewarded": "rew-9", "banner": "ban-9"}}},
  "mmps": {"adjust": {"active": true, "app_token": "tok-5"}, "tenjin": {"active": false}}}})";

constexpr const char* kImportedPackage = "com.example.imported";

// The publisher's service on 127.0.0.1: the record for the game key "sr-1", garbage for
// "sr-garbage", 404 for anything else. Remembers the path and content type it was asked.
class PublisherService {
 public:
  PublisherService() {
    // The first group stops at the next slash and the second takes the rest: for
    // /v6/games/setting/sr-1/com.example.imported, matches[1] is "sr-1", which decides the answer.
    server_.Get(R"(/v6/games/setting/([^/]+)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      // Recorded before the key is judged, so refused requests leave their path too. This runs on
      // a server thread without a lock; a test reads both strings after the import call has
      // returned.
      path_ = req.path;
      contentType_ = req.get_header_value("Content-Type");
      const std::string key = req.matches[1].str();
      if (key == "sr-1") {
        res.set_content(kRecord, "application/json");
      } else if (key == "sr-garbage") {
        res.set_content("<html>oops</html>", "text/html");
      } else {
        res.status = 404;
      }
    });
    // Binding comes before the thread starts, so port_ is already set when Base() builds an
    // address from it. The system picks a free port, which keeps parallel runs from colliding.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop(), hence the thread of its own. The constructor then
    // waits for the server to run, so no test can send a request too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // stop() must come first, because it makes listen_after_bind return; joining before it would
  // wait forever. Without the join, destroying a running std::thread would end the program.
  ~PublisherService() {
    server_.stop();
    thread_.join();
  }
  // The address ends in a bare "/v" because the configuration appends the version number and the
  // path: "games/setting/..." is asked as "/v6/games/setting/...".
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v"; }
  std::string path() const { return path_; }
  std::string contentType() const { return contentType_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::string path_, contentType_;
};

// Members are destroyed in reverse order: the web client goes before the service it talks to, and
// the log capture outlives both.
class ConfigImport : public ::testing::Test {
 protected:
  OVConfig Config(const char* key) {
    OVConfig config;
    config.gameOvId = key;
    config.URL_PROD = service.Base();
    config.URL_DEV = "http://127.0.0.1:1/v";  // the import always asks the production service
    config.DEV_MODE = true;
    // A marker for both outcomes: a successful import must replace it with "ban-9", a failed one
    // must leave it.
    config.AndroidBanner = "before";
    return config;
  }
  engine::LogCapture log;
  PublisherService service;
  engine::WebRequests web{std::make_unique<engine::CurlWebBackend>()};
};

TEST_F(ConfigImport, TheRecordOfTheGameFillsTheConfiguration) {
  OVConfig config = Config("sr-1");
  ASSERT_TRUE(config.EditorImportConfig(web, kImportedPackage)) << log.Joined();
  EXPECT_EQ(service.path(), std::string("/v6/games/setting/sr-1/") + kImportedPackage);
  EXPECT_EQ(service.contentType(), "application/json");
  EXPECT_EQ(config.Name, "Splash Rider");
  EXPECT_EQ(config.FbAppId, "fb-77");
  EXPECT_EQ(config.AndroidInterstitial, "int-9");
  EXPECT_EQ(config.AndroidBanner, "ban-9");
  EXPECT_EQ(config.AdMobAndroidAppId, "am-1");
  EXPECT_TRUE(config.MmpAdjust);
  EXPECT_EQ(config.MmpAdjustAppToken, "tok-5");
  EXPECT_FALSE(config.MmpTenjin);
  EXPECT_EQ(config.gameOvId, "sr-1") << "the key is not part of what is copied";
}

TEST_F(ConfigImport, FailuresChangeNothingAndSayWhyOnce) {
  // The first key is answered with 404, the second with a successful status and a body that is not
  // JSON. Both end in the same log line, hence the count of 2 after the loop.
  for (const char* key : {"sr-unknown", "sr-garbage"}) {
    OVConfig config = Config(key);
    EXPECT_FALSE(config.EditorImportConfig(web, kImportedPackage)) << key;
    EXPECT_EQ(config.AndroidBanner, "before");
    EXPECT_TRUE(config.Name.empty());
  }
  EXPECT_EQ(log.Count("Impossible to import config. Check your Game Ov Id or your connection."), 2) << log.Joined();

  // An empty key is refused with its own message, which tells the user to enter a key and not to
  // check the connection.
  OVConfig noKey = Config("");
  EXPECT_FALSE(noKey.EditorImportConfig(web, kImportedPackage));
  EXPECT_EQ(log.Count("Please enter Game Ov Id."), 1);
}

// The second argument of ServiceUrl forces the production address even while DEV_MODE is on.
// URL_DEV is not set here, so the middle expectation also pins its default.
TEST_F(ConfigImport, ServiceAddressesFollowTheDevelopmentSwitch) {
  OVConfig config;
  config.URL_PROD = "https://analytics.example.com/v";
  EXPECT_EQ(config.ServiceUrl("analytics/session", false), "https://analytics.example.com/v6/analytics/session");
  config.DEV_MODE = true;
  EXPECT_EQ(config.ServiceUrl("analytics/session", false), "http://127.0.0.1:8470/v6/analytics/session");
  EXPECT_EQ(config.ServiceUrl("analytics/session", true), "https://analytics.example.com/v6/analytics/session");
}

}  // namespace
}  // namespace Orvane::GameUtils
