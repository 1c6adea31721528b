#pragma once
// Engine: owns one running world (its clock, random source, scene and systems) and advances
// it one frame per Tick. It has no window: a platform (headless or SDL) calls Tick with the
// real frame length and draws what the scene holds afterwards.
//
// One frame, in order (Tick):
//   1. the clock advances by the real frame length, scaled by the time scale; web requests
//      are polled (without waiting) and finished ones run their callbacks; queued input
//      becomes this frame's input, read by the gestures and then the UI event system;
//   2. components created or enabled since the last frame get Start;
//   3. as many fixed steps as the accumulated game time holds, each: FixedUpdate, then
//      physics-mode tweens, then the physics step of fixedDeltaTime (then its contact
//      events), then starts of components created meanwhile;
//   4. Update of every active component, then routines waiting on time, frames or predicates,
//      then game-time and real-time tweens;
//   5. LateUpdate, then routines waiting for the end of the frame, then audio;
//   6. objects destroyed during the frame are released (OnDestroy has run);
//   7. preferences changed during the frame are committed in one transaction.
// SetPaused(true) and Quit commit preferences durably after the components' hooks ran.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/backends/engine_backends.h"
#include "engine/core/product_info.h"
#include "engine/core/random.h"
#include "engine/device/device_info.h"
#include "engine/prefs/preferences.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/field_registry.h"
#include "engine/resources/resources.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/web/network_reachability.h"
#include "engine/web/url_opener.h"
#include "engine/web/web_requests.h"
#include "engine/ui/event_system.h"
#include "engine/video/video_backend.h"

namespace engine {

struct EngineConfig {
  /// Seed of the random source; drawn from the clock when absent.
  std::optional<std::uint64_t> seed;
  /// Folder of saves, logs and journals (created by the caller); empty keeps nothing on disk.
  std::filesystem::path dataFolder{};
  /// Folder that Resources loads from.
  std::string assetsRoot = DefaultAssetsRoot();
  /// Which product runs (its package id, its name, its data folder's name), as the program's
  /// start-up names it; empty names when it names none (most tests).
  ProductInfo product{};
  /// What talks to the machine (engine/backends/engine_backends.h); the engine owns them from
  /// here on. Members left null run on the refusing ones: without any, a world in memory that
  /// reaches nothing outside, as most tests want.
  EngineBackends backends{};
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Advances the world by one frame of `realSeconds` (see the order above).
  void Tick(double realSeconds);
  /// Application hooks, forwarded to every enabled component.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void Quit();
  /// Blocks for at most `maxSeconds` of real time (per video player) while a web request is in
  /// flight or a video player's decoder is behind (opening, or playing with pictures to come),
  /// returning as soon as that work moves on; at once when there is none. For drivers that run
  /// the game clock faster than real time (screenshots, scene tests), so that answers,
  /// downloads and decoders keep pace with the clock as they do for a player. Never on the
  /// frame path of a game played in real time.
  void WaitForOutsideWork(double maxSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scene& scene() { return scene_; }
  Routines& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  Preferences& prefs() { return prefs_; }
  /// The folder of saves, logs and journals (EngineConfig::dataFolder); empty when nothing is
  /// kept on disk.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  /// Whether files can be written in dataFolder(), checked once at start. When not, the saves
  /// say once that progress is not kept, and journals stay silent.
  bool dataFolderWritable() const { return dataFolderWritable_; }
  PhysicsWorld& physics() { return physics_; }
  /// Component types that data (prefabs, scenes, maps) can name.
  ComponentRegistry& components() { return components_; }
  WebRequests& web() { return web_; }
  const NetworkReachability& reachability() const { return *reachability_; }
  /// Replaces the reachability check (tests, offline mode); null reads as unreachable.
  void SetReachability(std::unique_ptr<NetworkReachability> r);
  /// Decodes videos for VideoPlayer components (FFmpeg on the desktop, loaded with the first
  /// video).
  VideoBackend& video() { return *video_; }
  /// Replaces the video decoder; null fails every video.
  void SetVideoBackend(std::unique_ptr<VideoBackend> backend);
  /// The machine's own facts, as the backends gave them.
  const DeviceProbe& deviceProbe() const { return *deviceProbe_; }
  /// Assign a UrlOpener with another launcher to keep tests from starting a browser.
  UrlOpener& urlOpener() { return urlOpener_; }
  /// Assets and prefabs by resource path, below EngineConfig::assetsRoot.
  Resources& resources() { return resources_; }
  /// Pointer events, keys and screen size; gesture recognisers; UI pointer delivery.
  Input& input() { return input_; }
  Gestures& gestures() { return gestures_; }
  EventSystem& eventSystem() { return eventSystem_; }
  /// Sources, listeners and the sound device they drive (advanced in real time, step 5).
  AudioSystem& audio() { return audio_; }
  /// The product the program named (EngineConfig::product).
  const ProductInfo& product() const { return product_; }
  /// The device and build facts with the product's names (device_info.h), collected on the
  /// first call and kept for the run, so every part of the program reports one device with one
  /// unique id (kept in dataFolder(); without one, an id for this run only, drawn from
  /// random() when first asked).
  const DeviceInfo& device();
  /// Replaces the description before or after it was collected (tests; a platform that knows
  /// its device another way).
  void SetDevice(DeviceInfo info) { device_ = std::move(info); }

 private:
  // Marks a config whose backends are all set (FillMissingBackends ran).
  struct BackendsFilled {};
  Engine(EngineConfig&& config, BackendsFilled);

  ProductInfo product_;
  std::filesystem::path dataFolder_;
  bool dataFolderWritable_;
  std::optional<DeviceInfo> device_;
  Time time_;
  Random random_;
  Routines routines_{time_};
  Tweens tweens_{random_};
  Preferences prefs_;
  ComponentRegistry components_;
  WebRequests web_;
  std::unique_ptr<NetworkReachability> reachability_;
  std::unique_ptr<VideoBackend> video_;
  std::unique_ptr<DeviceProbe> deviceProbe_;
  UrlOpener urlOpener_;
  Resources resources_;
  Input input_;
  Gestures gestures_;
  EventSystem eventSystem_;
  AudioSystem audio_;
  PhysicsWorld physics_;
  // Last member: its components are destroyed first, while every system is still alive.
  Scene scene_{this};
};

}  // namespace engine
