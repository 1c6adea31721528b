#include "platform/web/indexed_db_store.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"

namespace platform {
namespace {

// The snapshot preferences_preload.js made (a JSON text), or "" with the reason in `why`.
// clang-format off
EM_JS(char*, ReadPreferenceSnapshot, (), {
  const result = Module.srPreferences;
  const text = result && result.records ? JSON.stringify(result.records) : "";
  const error = result ? (result.error || "") : "the page did not read IndexedDB before start";
  return allocateUTF8(text + "\n" + error);
});

// One transaction applying `batch` ({clearFirst, entries: [[key, record or null]]}) under `id`;
// returns "" when IndexedDB took it, else why it refused. Its outcome is noted in
// Module.srPreferences.commits: `settled`, the highest id that completed or failed (readwrite
// transactions on one store run in the order they were made), and `failed`, [{id, error}].
EM_JS(char*, CommitPreferenceBatch, (const char* batchText, int strict, int id), {
  const preferences = Module.srPreferences;
  const db = preferences && preferences.db;
  if (!db) return allocateUTF8("the database is not open");
  const commits = preferences.commits || (preferences.commits = {settled: 0, failed: []});
  const batch = JSON.parse(UTF8ToString(batchText));
  let transaction;
  try {
    transaction = db.transaction("preferences", "readwrite", {durability: strict ? "strict" : "relaxed"});
    const store = transaction.objectStore("preferences");
    if (batch.clearFirst) store.clear();
    for (const entry of batch.entries) {
      if (entry[1] === null) store.delete(entry[0]); else store.put(entry[1], entry[0]);
    }
  } catch (e) {
    try { if (transaction) transaction.abort(); } catch (ignored) {}
    return allocateUTF8(String(e));
  }
  const settle = (error) => {
    commits.settled = Math.max(commits.settled, id);
    if (error !== null) commits.failed.push({id, error: String(error)});
  };
  transaction.oncomplete = () => settle(null);
  // A request that fails aborts its transaction: the abort is the one report.
  transaction.onabort = () => settle(transaction.error || "aborted");
  return allocateUTF8("");
});

// {settled, failed} as noted by CommitPreferenceBatch; the failures are taken.
EM_JS(char*, TakePreferenceCommitOutcomes, (), {
  const commits = Module.srPreferences && Module.srPreferences.commits;
  const outcomes = {settled: commits ? commits.settled : 0, failed: commits ? commits.failed : []};
  if (commits) commits.failed = [];
  return allocateUTF8(JSON.stringify(outcomes));
});
// clang-format on

nlohmann::json RecordOf(const engine::PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", *f}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

std::optional<engine::PreferenceValue> ValueOf(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto type = record.find("type");
  const auto value = record.find("value");
  if (type == record.end() || value == record.end()) return std::nullopt;
  if (*type == "int" && value->is_number_integer()) return value->get<int>();
  if (*type == "float" && value->is_number()) return value->get<float>();
  if (*type == "string" && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

// What writing `older` and then `newer` leaves.
engine::PreferenceChanges Merged(engine::PreferenceChanges older, const engine::PreferenceChanges& newer) {
  if (newer.clearFirst) return newer;
  for (const auto& [key, value] : newer.entries) older.entries.insert_or_assign(key, value);
  return older;
}

std::string TakeText(char* raw) {
  std::string text(raw);
  std::free(raw);
  return text;
}

}  // namespace

std::unique_ptr<IndexedDbStore> IndexedDbStore::Open() {
  char* raw = ReadPreferenceSnapshot();
  std::string text(raw);
  std::free(raw);
  const std::size_t split = text.find('\n');
  const std::string error = text.substr(split + 1);
  if (!error.empty()) {
    engine::log::Warning("preferences: IndexedDB is unavailable (" + error + "); keeping them in memory");
    return nullptr;
  }
  return std::unique_ptr<IndexedDbStore>(new IndexedDbStore(text.substr(0, split)));
}

engine::PreferenceMap IndexedDbStore::LoadAll() {
  engine::PreferenceMap values;
  const nlohmann::json records = nlohmann::json::parse(std::exchange(snapshot_, std::string()), nullptr, false);
  if (!records.is_object()) return values;
  for (const auto& [key, record] : records.items()) {
    if (auto value = ValueOf(record)) {
      values.emplace(key, std::move(*value));
    } else {
      engine::log::Warning("preferences: IndexedDB record '" + key + "' is not a preference; skipped");
    }
  }
  return values;
}

std::string IndexedDbStore::TakeSettledTransactions() {
  const nlohmann::json outcomes = nlohmann::json::parse(TakeText(TakePreferenceCommitOutcomes()), nullptr, false);
  const int settled = outcomes.value("settled", 0);
  std::optional<int> firstFailed;
  std::string error;
  for (const nlohmann::json& failure : outcomes.value("failed", nlohmann::json::array())) {
    const int id = failure.value("id", 0);
    if (!firstFailed || id < *firstFailed) {
      firstFailed = id;
      error = failure.value("error", std::string("aborted"));
    }
  }
  // A failed batch and every one after it are written again: the later ones may have landed
  // over keys the failed one held, so only all of them in order leave the values as they are.
  if (firstFailed) {
    std::optional<engine::PreferenceChanges> lost;
    while (!unsettled_.empty() && unsettled_.back().id >= *firstFailed) {
      lost = lost ? Merged(std::move(unsettled_.back().changes), *lost) : std::move(unsettled_.back().changes);
      unsettled_.pop_back();
    }
    if (lost) lost_ = lost_ ? Merged(std::move(*lost), *lost_) : std::move(*lost);
    if (!lost) error.clear();  // a batch already being written again
  }
  while (!unsettled_.empty() && unsettled_.front().id <= settled) unsettled_.pop_front();
  if (!error.empty()) {
    recovering_ = true;
    firstRetryId_.reset();
  } else if (recovering_ && firstRetryId_ && settled >= *firstRetryId_) {
    recovering_ = false;
  }
  return error;
}

std::string IndexedDbStore::Send(engine::PreferenceChanges batch, engine::Durability durability) {
  nlohmann::json entries = nlohmann::json::array();
  for (const auto& [key, value] : batch.entries) entries.push_back({key, value ? RecordOf(*value) : nlohmann::json()});
  const nlohmann::json text = {{"clearFirst", batch.clearFirst}, {"entries", std::move(entries)}};
  const int id = nextId_++;
  std::string refusal =
      TakeText(CommitPreferenceBatch(text.dump().c_str(), durability == engine::Durability::Durable, id));
  if (!refusal.empty()) {
    lost_ = std::move(batch);
    recovering_ = true;
    firstRetryId_.reset();
    return refusal;
  }
  unsettled_.push_back({id, std::move(batch)});
  lost_.reset();
  if (recovering_ && !firstRetryId_) firstRetryId_ = id;
  return refusal;
}

engine::CommitResult IndexedDbStore::Commit(const engine::PreferenceChanges& changes, engine::Durability durability) {
  const std::string failed = TakeSettledTransactions();
  engine::PreferenceChanges batch = lost_ ? Merged(*lost_, changes) : changes;
  if (const std::string refusal = Send(std::move(batch), durability); !refusal.empty())
    return {false, "IndexedDB refused a commit (" + refusal + ")"};
  if (!failed.empty()) return {false, "an IndexedDB commit failed (" + failed + ")"};
  if (recovering_) return {false, "IndexedDB has not yet stored a commit since one failed"};
  return {};
}

}  // namespace platform
