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

// One transaction applying `batch` ({clearFirst, entries: [[key, record or null]]}); failures
// come back through the log.
EM_JS(void, CommitPreferenceBatch, (const char* batchText, int strict), {
  const batch = JSON.parse(UTF8ToString(batchText));
  const db = Module.srPreferences && Module.srPreferences.db;
  if (!db) return;
  let transaction;
  try {
    transaction = db.transaction("preferences", "readwrite", {durability: strict ? "strict" : "relaxed"});
  } catch (e) {
    console.warn("[warning] preferences: IndexedDB refused a commit: " + e);
    return;
  }
  const store = transaction.objectStore("preferences");
  if (batch.clearFirst) store.clear();
  for (const entry of batch.entries) {
    if (entry[1] === null) store.delete(entry[0]); else store.put(entry[1], entry[0]);
  }
  transaction.onerror = transaction.onabort = () => {
    console.warn("[warning] preferences: an IndexedDB commit failed: " + (transaction.error || "aborted"));
  };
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

engine::CommitResult IndexedDbStore::Commit(const engine::PreferenceChanges& changes, engine::Durability durability) {
  nlohmann::json entries = nlohmann::json::array();
  for (const auto& [key, value] : changes.entries)
    entries.push_back({key, value ? RecordOf(*value) : nlohmann::json()});
  const nlohmann::json batch = {{"clearFirst", changes.clearFirst}, {"entries", std::move(entries)}};
  CommitPreferenceBatch(batch.dump().c_str(), durability == engine::Durability::Durable);
  return {};
}

}  // namespace platform
