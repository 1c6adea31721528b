#pragma once
// Shared by the preference tests: an independent look at what a preference file holds.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "engine/backends/desktop/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

inline std::unique_ptr<SqliteStore> OpenStore(const std::filesystem::path& file, std::int64_t maxBytes = 0) {
  std::string error;
  auto store = SqliteStore::Open({.path = file, .maxBytes = maxBytes}, error);
  EXPECT_TRUE(store) << error;
  return store;
}

/// What a second connection sees committed in `file`.
inline PreferenceMap StoredValues(const std::filesystem::path& file) { return OpenStore(file)->LoadAll(); }

/// The answer of PRAGMA integrity_check on `file` ("ok" for a sound database).
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    result = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                           : sqlite3_errmsg(db);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::testing
