#pragma once
// OVBehaviour: the base of every game component and of the services' data store and
// resource loaders. It gives them
//   - the registry of the six scene singletons (GAME, DATAMANAGER, RESOURCESMANAGER,
//     OVMANAGER, PLAYER, CAM). Each slot is a checked handle: it reads empty until its
//     component registers and again once that component is destroyed. Components read the
//     slots at every use and keep no references of their own. A slot is never cleared; the
//     singleton created last wins.
//   - the quit-aware destruction pair: OnDestroy calls OnDestroyNotQuitting unless the
//     application is quitting, because at shutdown the other objects it would touch may
//     already be gone.
//   - InvokeCallback (a delayed call owned by this component), the screen scale against the
//     1248 x 2688 portrait reference screen, and the on-screen keyboard prompt.
//
// The slots are typed by forward declarations: the singletons are game classes above this
// library, and OVManager belongs to the services. OVMANAGER is filled at creation from the
// services' root through the ServicesLink that the root sets (services_link.h), so this
// library never includes a services header.

#include <functional>
#include <memory>
#include <string>

#include "bases/onscreen_keyboard.h"
#include "bases/services_link.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Orvane {

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

class OVBehaviour : public engine::Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1248.0f;
  static constexpr float REFERENCE_HEIGHT = 2688.0f;

  // The registry, in slot order.
  static inline engine::Ref<Game> GAME;
  static inline engine::Ref<DataManager> DATAMANAGER;
  static inline engine::Ref<ResourcesManager> RESOURCESMANAGER;
  static inline engine::Ref<GameUtils::OVManager> OVMANAGER;
  static inline engine::Ref<Player> PLAYER;
  static inline engine::Ref<Cam> CAM;

  /// Set by the services' root when it is created; read by every later creation.
  static void LinkServices(ServicesLink link);
  /// The configuration's debug log categories (None without a linked root).
  static OVLogCategories ActiveLogCategories();

  /// The slots, for the duration of a call (null when empty or destroyed).
  Game* game() const { return GAME.Get(); }
  DataManager* dataManager() const { return DATAMANAGER.Get(); }
  ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.Get(); }
  GameUtils::OVManager* ovManager() const { return OVMANAGER.Get(); }
  Player* player() const { return PLAYER.Get(); }
  Cam* cam() const { return CAM.Get(); }
  /// Singletons register through these in their creation hook. OVMANAGER has no setter: only
  /// the creation hook fills it.
  void SetGame(engine::Ref<Game> value) { GAME = std::move(value); }
  void SetDataManager(engine::Ref<DataManager> value) { DATAMANAGER = std::move(value); }
  void SetResourcesManager(engine::Ref<ResourcesManager> value) { RESOURCESMANAGER = std::move(value); }
  void SetPlayer(engine::Ref<Player> value) { PLAYER = std::move(value); }
  void SetCam(engine::Ref<Cam> value) { CAM = std::move(value); }

  /// True when GAME, DATAMANAGER, RESOURCESMANAGER, PLAYER and CAM are all present.
  static bool IsInit();

  /// Creation hook: takes the services' root into OVMANAGER while that slot is empty.
  /// Overrides call this first.
  void Awake() override;
  /// Marks the component as quitting, so that its destruction skips OnDestroyNotQuitting.
  void OnApplicationQuit() override;
  /// Calls OnDestroyNotQuitting unless the application is quitting. Overrides call this.
  void OnDestroy() override;
  /// Clean-up that touches other objects; not called at application shutdown.
  virtual void OnDestroyNotQuitting() {}

  /// Calls `lambda` once, `delay` seconds later (real seconds when `unscaleTIme`, else game
  /// seconds), never inside this call. Dropped if this component is disabled or destroyed
  /// first; not cancellable otherwise.
  void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);

  /// Screen width in pixels / 1248, read now.
  float ScreenScaleW() const;
  /// Screen height in pixels / 2688, read now.
  float ScreenScaleH() const;

  /// Opens the scene's on-screen keyboard; `action` gets the text once the user confirms,
  /// and is never called when the prompt is cancelled, loses focus or cannot open.
  void OpenKeyboard(std::function<void(const std::string&)> action, std::string text, KeyboardType keyboardType,
                    bool autocorrection, bool multiline, bool secure, bool alert, std::string textPlaceholder,
                    int characterLimit);

 protected:
  /// Waits, a frame at a time, for `prompt` to close; then calls the action if it is Done.
  engine::Routine WaitKeyboardDone(std::shared_ptr<KeyboardPrompt> prompt);

  bool isQuitting = false;

 private:
  std::shared_ptr<KeyboardPrompt> _keyboard;
  std::function<void(const std::string&)> _keyboardAction;
};

}  // namespace Orvane
