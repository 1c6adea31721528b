/*
 * Runs the consent dialogue on scene objects filled in from data, so the object references are
 * tested before use and an empty one costs only its own part. Awake builds the partner list and
 * wires the step buttons once. After that Show keeps the caller's callback, and clicks lead
 * through ShowStep until Accept or AcceptDetails ends the dialogue. Both endings write the
 * consents, hide the screen and only then call Complete, so the callback runs with the answers
 * handled and the screen closed.
 */
#include "gameutils/settings/gdpr_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_element.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. With "Splash" for "[GAME]", "[GAME] and [GAME]" matches at 0, resumes at 6 and
// matches again at 11. `from` must not be empty, since an empty match would keep the loop running
// forever.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

template <class F>
void OnClick(const engine::Ref<engine::Button>& button, engine::Object* owner, F action) {
  if (button) button->onClick().Add(engine::Ref<engine::Object>(owner), std::move(action));
}
}  // namespace

void GdprManager::Awake() {
  BaseManager::Awake();
  if (partners) privacies = ReadPrivacies(partners->document, partners->name);
  InitPrivacies();
  // Hidden before the labels are filled: a translated label below a step is then inactive, and
  // FillProductName leaves it for ShowStep.
  HideAllSteps();
  FillProductName();
  WireButtons();
}

void GdprManager::InitPrivacies() {
  if (!pfBPrivacy || !gridPrivacies) {
    engine::log::Error("[GDPR] the consent screen has no partner button template or grid; no partner is listed");
    return;
  }
  for (const Privacy& privacy : privacies)
    if (privacy.display) AddPartnerButton(privacy);
}

void GdprManager::AddPartnerButton(const Privacy& privacy) {
  engine::GameObject* button = pfBPrivacy->Instantiate(*engine(), &gridPrivacies->transform());
  if (!button) return;
  button->SetActive(true);
  if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(privacy.label);
  if (auto* b = button->GetComponent<engine::Button>()) {
    // The link is copied into the action, so the button does not depend on `privacies` staying
    // unchanged.
    b->onClick().Add(engine::Ref<engine::Object>(this), [this, link = privacy.link] { engine()->urlOpener().Open(link); });
  }
  // The counter is also the next grid index. It advances only for a button that was made, so
  // undisplayed partners and failed instances leave no gap.
  PlaceInGrid(*button, _partnerButtons++);
}

// Rows from the grid's top edge, each centred; the template's size is the cell.
void GdprManager::PlaceInGrid(engine::GameObject& button, int index) const {
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (!rect) return;
  // A zero or negative column count from data becomes 1, which keeps the modulo and the division
  // below valid.
  const int columns = gridColumns > 0 ? gridColumns : 1;
  const engine::Vec2 cell = rect->sizeDelta() + gridSpacing;
  // Columns count from the middle: with 3 columns and a 120 by 60 cell, index 3 gives column -1
  // and row 1, placed at (-120, -60). A short last row fills from the left.
  const float column = static_cast<float>(index % columns) - static_cast<float>(columns - 1) * 0.5f;
  const float row = static_cast<float>(index / columns);
  rect->SetAnchorMin({0.5f, 1});
  rect->SetAnchorMax({0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({column * cell.x, -row * cell.y});
}

// A translated label takes its key from its text when it first becomes active, so it is
// filled only once it is on screen (translated); the others when their step is shown.
void GdprManager::FillProductName() {
  const std::string& productName = engine()->device().productName;
  for (const engine::Ref<engine::Text>& label : texts) {
    if (!label) continue;
    const bool translates = label->gameObject().GetComponent<I18nElement>() != nullptr;
    if (translates && !label->gameObject().activeInHierarchy()) continue;
    label->SetText(ReplaceAll(label->text(), GAME_PLACEHOLDER, productName));
  }
}

void GdprManager::WireButtons() {
  OnClick(bS1Accept, this, [this] { Accept(); });
  // "No" stores nothing and only leads on to step 2; separate answers are written by step 3's
  // accept button alone.
  OnClick(bS1No, this, [this] { ShowStep(step2.Get()); });
  OnClick(bS2Accept, this, [this] { Accept(); });
  OnClick(bS2Next, this, [this] { ShowStep(step3.Get()); });
  OnClick(bS3Accept, this, [this] { AcceptDetails(); });
  OnClick(bS3Back, this, [this] { ShowStep(step2.Get()); });
}

void GdprManager::Show(std::function<void()> action) {
  if (OVDataManager* data = Data()) {
    // Set without notifying, so loading the stored answers does not count as a change by the
    // player.
    if (togAnalytics) togAnalytics->SetIsOnWithoutNotify(data->GetGdprAnalytics());
    if (togAds) togAds->SetIsOnWithoutNotify(data->GetGdprAds());
  }
  _action = std::move(action);
  ShowStep(step1.Get());
}

void GdprManager::ShowStep(engine::GameObject* step) {
  HideAllSteps();
  SetActive(canvas, true);
  if (step) step->SetActive(true);
  // Must follow the activation above, because translated labels are skipped while inactive. Labels
  // already filled hold no placeholder and keep their text.
  FillProductName();
}

void GdprManager::HideAllSteps() {
  SetActive(canvas, false);
  SetActive(step1, false);
  SetActive(step2, false);
  SetActive(step3, false);
}

bool GdprManager::IsShown() const { return canvas && canvas->activeSelf(); }

void GdprManager::Accept() {
  // Without a data store the dialogue still closes and completes, so the caller waiting on the
  // callback can continue.
  if (OVDataManager* data = Data()) {
    data->SetGdprAnalytics(true);
    data->SetGdprAds(true);
  }
  HideAllSteps();
  Complete();
}

void GdprManager::AcceptDetails() {
  if (OVDataManager* data = Data()) {
    data->SetGdprAnalytics(togAnalytics ? togAnalytics->isOn() : true);
    data->SetGdprAds(togAds ? togAds->isOn() : true);
  }
  HideAllSteps();
  Complete();
}

// Moved out first: the callback may show the screen again with a new one.
void GdprManager::Complete() {
  std::function<void()> action = std::exchange(_action, nullptr);
  if (action) action();
}

// Looked up at each use rather than kept; on null the callers skip their reads or writes and carry
// on.
OVDataManager* GdprManager::Data() const {
  OVDataManager* data = ovManager() ? ovManager()->dataManager() : nullptr;
  if (!data) engine::log::Error("[GDPR] no SDK data store below the services root; the consent is not stored");
  return data;
}

// `privacies` is left out because Awake derives it from `partners`.
void GdprManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<GdprManager>("GdprManager")
      .Field("canvas", &GdprManager::canvas)
      .Field("pfBPrivacy", &GdprManager::pfBPrivacy)
      .Field("gridPrivacies", &GdprManager::gridPrivacies)
      .Field("step1", &GdprManager::step1)
      .Field("step2", &GdprManager::step2)
      .Field("step3", &GdprManager::step3)
      .Field("bS1Accept", &GdprManager::bS1Accept)
      .Field("bS1No", &GdprManager::bS1No)
      .Field("bS2Accept", &GdprManager::bS2Accept)
      .Field("bS2Next", &GdprManager::bS2Next)
      .Field("bS3Accept", &GdprManager::bS3Accept)
      .Field("bS3Back", &GdprManager::bS3Back)
      .Field("togAnalytics", &GdprManager::togAnalytics)
      .Field("togAds", &GdprManager::togAds)
      .Field("texts", &GdprManager::texts)
      .Field("partners", &GdprManager::partners)
      .Field("gridColumns", &GdprManager::gridColumns)
      .Field("gridSpacing", &GdprManager::gridSpacing);
}

}  // namespace Orvane::GameUtils
