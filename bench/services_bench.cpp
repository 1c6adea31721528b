// Per-frame work of the publisher services (target: ≤ 20 µs median for all of them together):
// the analytics frame accumulators, the request manager's poll with requests in flight (and
// the web layer's own poll under it), and the cross-promotion box feeding its view while the
// video shows no new picture. Each part is also measured alone.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/ads/cross_promo_utils_ads.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace Orvane::GameUtils;

// A port on 127.0.0.1 that accepts connections into its backlog and never answers: requests
// to it stay in flight for as long as the benchmark runs.
class SilentPort {
 public:
  SilentPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 16);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_;
  int port_ = 0;
};

// The services' root and the cross-promotion box playing the test clip, paused between
// pictures; four requests with callbacks in flight.
struct Services {
  engine::LogCapture log;
  SilentPort port;
  engine::Engine engine{engine::EngineConfig{.seed = 1}};
  platform::HeadlessPlatform platform{engine};
  AnalyticsManager* analytics = nullptr;
  RequestManager* requests = nullptr;
  Ads* ads = nullptr;

  Services() {
    engine::GameObject* box = engine.scene().CreateGameObject("CrossPromo");
    box->SetActive(false);
    engine::GameObject* button = engine.scene().CreateGameObject("Box", &box->transform());
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    engine::GameObject* view = engine.scene().CreateGameObject("View", &box->transform());
    view->AddComponent<engine::RectTransform>();
    ads = box->AddComponent<Ads>();
    ads->button = button->AddComponent<engine::Button>();
    ads->view = view->AddComponent<engine::Image>();
    ads->nameGame = engine.scene().CreateGameObject("Name", &box->transform())->AddComponent<engine::Text>();
    ads->videoPlayer = box->AddComponent<engine::VideoPlayer>();

    auto config = std::make_shared<OVConfig>();
    config->gameOvId = "bench";
    config->URL_PROD = port.Url("/v");
    auto root = engine::GameObject::CreateDetached("OVManager");
    root->AddComponent<OVManager>(true)->ovConfig = config;
    root->AddComponent<OVDataManager>();
    root->AddComponent<ABTestingManager>();
    root->AddComponent<MmpManager>();
    requests = root->AddComponent<RequestManager>();
    analytics = root->AddComponent<AnalyticsManager>();
    ads->utilsAds = root->AddComponent<UtilsAds>();
    engine.scene().Adopt(std::move(root));
    box->SetActive(true);
    platform.RunFrames(12);  // past the load frames; the ad fetch is in flight

    ads->videoPlayer->SetUrl(std::string(SR_SOURCE_DIR "/tests/gameutils/crosspromo/clips/clip.mp4"));
    ads->videoPlayer->Play();
    for (int i = 0; i < 400 && !ads->videoPlayer->texture(); ++i) {
      ads->videoPlayer->WaitUntilBuffered(0.05);
      platform.Step();
    }
    ads->videoPlayer->Pause();
    platform.Step();
    for (int i = 0; i < 3; ++i) requests->SendGet(port.Url("/v6/ads/request"), [](const std::optional<std::string>&) {});
  }
};

void BM_AnalyticsFrame(benchmark::State& state) {
  Services s;
  for (auto _ : state) s.analytics->Update();
  benchmark::DoNotOptimize(s.analytics->timings().measuredFrames());
}
BENCHMARK(BM_AnalyticsFrame);

void BM_RequestPolling(benchmark::State& state) {
  Services s;
  if (s.requests->pendingCount() < 4) state.SkipWithError("requests are not in flight");
  for (auto _ : state) {
    s.engine.web().Poll();
    s.requests->Update();
  }
}
BENCHMARK(BM_RequestPolling);

void BM_CrossPromoIdle(benchmark::State& state) {
  Services s;
  if (!s.ads->view->sprite()) state.SkipWithError("the box shows no video");
  for (auto _ : state) {
    s.ads->Update();
    s.ads->videoPlayer->Update();
  }
}
BENCHMARK(BM_CrossPromoIdle);

void BM_ServicesFrame(benchmark::State& state) {
  Services s;
  if (s.requests->pendingCount() < 4 || !s.ads->view->sprite()) state.SkipWithError("services not set up");
  for (auto _ : state) {
    s.engine.web().Poll();
    s.requests->Update();
    s.analytics->Update();
    s.ads->Update();
    s.ads->videoPlayer->Update();
  }
}
BENCHMARK(BM_ServicesFrame);

}  // namespace

BENCHMARK_MAIN();
