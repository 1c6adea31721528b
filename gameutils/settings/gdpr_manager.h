#pragma once
// GdprManager: the three-step consent screen. Step 1 offers "accept everything" or "no";
// step 2 explains and offers accept or the details; step 3 holds two toggles (analytics,
// advertising) stored separately, and a way back. A grid of partner buttons, one per
// displayed partner record, opens each partner's privacy page through the engine's
// http(s)-only opener. The answers live in the SDK data store (GDPR_ANALYTICS, GDPR_ADS);
// the screen itself keeps only the pending completion callback, called once per Show.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "gameutils/ads/ad_collaborators.h"
#include "gameutils/root/base_manager.h"
#include "gameutils/settings/privacy.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Prefab;
class Text;
class Toggle;
struct JsonAsset;
}  // namespace engine

namespace Orvane::GameUtils {

class OVDataManager;

class GdprManager : public BaseManager, public AdConsentScreen {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::Gdpr; }
  /// Placeholder in consent labels replaced with the product name.
  static constexpr const char* GAME_PLACEHOLDER = "[GAME]";

  engine::Ref<engine::GameObject> canvas;
  /// Template of one partner button (its first text label shows the partner's name).
  std::shared_ptr<engine::Prefab> pfBPrivacy;
  engine::Ref<engine::GameObject> gridPrivacies;
  engine::Ref<engine::GameObject> step1, step2, step3;
  engine::Ref<engine::Button> bS1Accept, bS1No, bS2Accept, bS2Next, bS3Accept, bS3Back;
  engine::Ref<engine::Toggle> togAnalytics, togAds;
  /// Labels whose "[GAME]" placeholders become the product name at creation.
  std::vector<engine::Ref<engine::Text>> texts;
  /// The partner document (Data/Partners); read into `privacies` at creation.
  std::shared_ptr<engine::JsonAsset> partners;
  std::vector<Privacy> privacies;
  /// Partner buttons per row of the grid, and the gap between them (reference units).
  int gridColumns = 3;
  engine::Vec2 gridSpacing{20, 20};

  /// Base step, reads the partners, builds their buttons, hides the steps, fills the
  /// product name into the labels and wires the buttons.
  void Awake() override;

  /// Opens step 1 with the toggles showing the stored consents; `action` runs once, when the
  /// player has answered (a later Show replaces a pending one).
  void Show(std::function<void()> action) override;
  /// Hides every step, then shows the screen's canvas and `step` (labels filled again, so a
  /// translation that arrived since creation gets the product name too).
  void ShowStep(engine::GameObject* step);
  /// ShowStep of step 2 (the explanation and the partners) and of step 3 (the details).
  void ShowStep2() { ShowStep(step2.Get()); }
  void ShowStep3() { ShowStep(step3.Get()); }
  /// Hides the canvas and the three steps.
  void HideAllSteps();
  /// Stores consent to both, hides the screen and completes.
  void Accept();
  /// One button per displayed partner under gridPrivacies, in record order.
  void InitPrivacies();

  /// Partner buttons made by InitPrivacies.
  int partnerButtonCount() const { return _partnerButtons; }
  /// The screen's canvas is on.
  bool IsShown() const;

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  void AddPartnerButton(const Privacy& privacy);
  void PlaceInGrid(engine::GameObject& button, int index) const;
  /// "[GAME]" -> product name in `texts`; a translated label only once it is on screen.
  void FillProductName();
  void WireButtons();
  /// Stores the toggles' values as the two consents, hides the screen and completes.
  void AcceptDetails();
  /// Calls the pending callback, at most once.
  void Complete();
  OVDataManager* Data() const;

  std::function<void()> _action;
  int _partnerButtons = 0;
};

}  // namespace Orvane::GameUtils
