/*
 * Serves typed reads from an in-memory map and mirrors each real change into a pending batch for
 * the store. Setters and deletes update both and raise changedSinceAttempt_, which the frame
 * commit checks. A successful commit empties the batch; a failed one leaves it to merge with later
 * changes.
 */
#include "engine/prefs/preferences.h"


#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {
namespace {

template <class T>
const T* As(const PreferenceValue* value) {
  // get_if also yields null on a type mismatch, so getters treat a wrong type like a missing key.
  return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceStore> store) : store_(std::move(store)) {
  SR_ASSERT(store_);
  values_ = store_->LoadAll();
}

Preferences::~Preferences() {
  if (pendingCount() > 0) Commit(Durability::Durable);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

int Preferences::GetInt(std::string_view key, int fallback) const {
  const int* v = As<int>(Find(key));
  return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const float* v = As<float>(Find(key));
  return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
  const std::string* v = As<std::string>(Find(key));
  return v ? *v : std::move(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The empty optional stays in the batch as a deletion order, replacing any pending value for the
  // key.
  pending_.entries.insert_or_assign(std::string(key), std::nullopt);
  changedSinceAttempt_ = true;
}

void Preferences::DeleteAll() {
  values_.clear();
  pending_.entries.clear();
  // Earlier entries are moot once the store is cleared; later ones apply after it. DeleteAll then
  // one new key gives a pendingCount of 2.
  pending_.clearFirst = true;
  changedSinceAttempt_ = true;
}

bool Preferences::Save() {
  Commit(Durability::Durable);
  return !failing_;
}

void Preferences::CommitIfChanged() {
  if (changedSinceAttempt_) Commit(Durability::Frame);
}

int Preferences::pendingCount() const {
  return static_cast<int>(pending_.entries.size()) + (pending_.clearFirst ? 1 : 0);
}

void Preferences::Set(std::string_view key, PreferenceValue value) {
  auto it = values_.find(key);
  // Variant equality compares the type too, so replacing int 1 with float 1.0 still counts as a
  // change.
  if (it != values_.end() && it->second == value) return;
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), value).first;
  } else {
    it->second = value;
  }
  // The value is moved only here, after values_ took its copy; moving it sooner could queue an
  // emptied string.
  pending_.entries.insert_or_assign(it->first, std::move(value));
  changedSinceAttempt_ = true;
}

const PreferenceValue* Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void Preferences::Commit(Durability durability) {
  changedSinceAttempt_ = false;
  // A read-only store said once, when it opened, that this run's progress is not kept.
  if (store_->readOnly()) return;
  const CommitResult result = store_->Commit(pending_, durability);
  NoteResult(result);
  if (result.ok) pending_ = {};
}

void Preferences::NoteResult(const CommitResult& result) {
  if (!result.ok && !failing_) {
    log::Error("preferences: " + result.error + "; values are kept in memory and written when possible");
  } else if (result.ok && failing_) {
    log::Info("preferences: writing to " + store_->name() + " works again");
  }
  // Updated last because both branches above compare with the previous outcome, logging only when
  // it flips.
  failing_ = !result.ok;
}

}  // namespace engine
