// The typed API, over each backend, and what survives reopening the SQLite file.

#include "engine/prefs/preferences.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/memory_store.h"
#include "prefs_fixture.h"

namespace engine {
namespace {

using testing::OpenStore;
using testing::StoredValues;
using testing::TempFolder;

enum class Backend { Memory, Sqlite };

class PreferencesApi : public ::testing::TestWithParam<Backend> {
 protected:
  // Called from the initializer of prefs_, so folder_ has to be declared before it. The same order
  // means prefs_ is destroyed first, while the folder still exists.
  std::unique_ptr<PreferenceStore> MakeStore() {
    if (GetParam() == Backend::Memory) return std::make_unique<MemoryStore>();
    return OpenStore(folder_ / kPreferenceFileName);
  }
  TempFolder folder_;
  LogCapture log_;
  Preferences prefs_{MakeStore()};
};

TEST_P(PreferencesApi, ReadsOfTheWrittenTypeGiveTheValueAndOtherTypesTheFallback) {
  prefs_.SetInt("i", 7);
  prefs_.SetFloat("f", 2.5f);
  prefs_.SetString("s", "seven");
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(prefs_.HasKey(key)) << key;

  // The fallbacks differ from the stored values, so a silent conversion would show: reading the
  // int 7 as a float has to give -1, not 7.
  EXPECT_EQ(prefs_.GetInt("i", -1), 7);
  EXPECT_EQ(prefs_.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs_.GetString("i", "none"), "none");

  EXPECT_EQ(prefs_.GetFloat("f", -1.0f), 2.5f);
  EXPECT_EQ(prefs_.GetInt("f", -1), -1);
  EXPECT_EQ(prefs_.GetString("f", "none"), "none");

  EXPECT_EQ(prefs_.GetString("s", "none"), "seven");
  EXPECT_EQ(prefs_.GetInt("s", -1), -1);
  EXPECT_EQ(prefs_.GetFloat("s", -1.0f), -1.0f);

  EXPECT_FALSE(prefs_.HasKey("absent"));
  EXPECT_EQ(prefs_.GetInt("absent", 3), 3);
  // Without an explicit fallback, a missing int reads as 0 and a missing string as empty.
  EXPECT_EQ(prefs_.GetInt("absent"), 0);
  EXPECT_EQ(prefs_.GetString("absent"), "");
}

TEST_P(PreferencesApi, WritingAnotherTypeReplacesTheValue) {
  prefs_.SetInt("k", 1);
  prefs_.SetString("k", "one");
  EXPECT_EQ(prefs_.GetInt("k", -1), -1);
  EXPECT_EQ(prefs_.GetString("k"), "one");
  // Committing here makes the next write replace a value already in the store, whereas the first
  // replacement happened while both writes were still pending.
  prefs_.CommitIfChanged();
  prefs_.SetFloat("k", 1.0f);
  EXPECT_EQ(prefs_.GetString("k", "gone"), "gone");
  EXPECT_EQ(prefs_.GetFloat("k"), 1.0f);
}

TEST_P(PreferencesApi, DeleteKeyAndDeleteAllRemoveValues) {
  prefs_.SetInt("a", 1);
  prefs_.SetInt("b", 2);
  prefs_.CommitIfChanged();
  prefs_.DeleteKey("a");
  prefs_.DeleteKey("never-set");
  EXPECT_FALSE(prefs_.HasKey("a"));
  EXPECT_EQ(prefs_.GetInt("a", -1), -1);
  // Both values were committed above, so only the deletion of "a" is pending; deleting a key that
  // was never set adds nothing.
  EXPECT_EQ(prefs_.pendingCount(), 1);
  prefs_.DeleteAll();
  EXPECT_FALSE(prefs_.HasKey("b"));
  // A write after DeleteAll in the same batch must be visible at once and not be hidden by the
  // pending clear.
  prefs_.SetInt("c", 3);
  EXPECT_EQ(prefs_.GetInt("c"), 3);
}

TEST_P(PreferencesApi, OnlyRealChangesArePendingAndACommitClearsThem) {
  prefs_.SetInt("a", 1);
  prefs_.SetInt("a", 2);
  prefs_.SetString("b", "x");
  // Pending changes are counted by key, not by call: two writes to "a" and one to "b" make 2.
  EXPECT_EQ(prefs_.pendingCount(), 2);
  prefs_.CommitIfChanged();
  EXPECT_EQ(prefs_.pendingCount(), 0);

  prefs_.SetInt("a", 2);      // the value it already holds
  prefs_.SetString("b", "x");
  prefs_.DeleteKey("absent");
  EXPECT_EQ(prefs_.pendingCount(), 0);

  prefs_.SetFloat("a", 2.0f);  // same number, another type: a change
  EXPECT_EQ(prefs_.pendingCount(), 1);
  // Save reports success and, like CommitIfChanged, leaves nothing pending.
  EXPECT_TRUE(prefs_.Save());
  EXPECT_EQ(prefs_.pendingCount(), 0);
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesApi, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

// Persistence over the SQLite file.
class PreferencesFile : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / kPreferenceFileName; }
  // Each call opens the file again, so a new instance can only know what an earlier one committed.
  std::unique_ptr<Preferences> Open() { return std::make_unique<Preferences>(OpenStore(file())); }
  TempFolder folder_;
  LogCapture log_;
};

TEST_F(PreferencesFile, ValuesOfEveryKindSurviveReopening) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The length is passed explicitly because building the string from the literal alone would stop
  // at the zero byte and leave just "a".
  const std::string nul("a\0b", 3);
  const std::string large(1 << 20, 'z');
  struct Case {
    std::string key;
    PreferenceValue value;
  };
  // Covers the limits of each type, along with keys that are empty, contain SQL text or hold a
  // zero byte. Such keys must be treated as plain data, and values must come back exactly.
  const std::vector<Case> cases = {
      {"int/zero", 0},
      {"int/min", std::numeric_limits<int>::min()},
      {"int/max", std::numeric_limits<int>::max()},
      {"float/fraction", 0.1f},
      {"float/smallest", std::numeric_limits<float>::denorm_min()},
      {"float/inf", inf},
      {"float/-inf", -inf},
      {"float/nan", nan},
      {"string/empty", std::string()},
      {"string/nul", nul},
      {"string/utf8", std::string("ßüñ 水上")},
      {"string/large", large},
      {"", std::string("empty key")},
      {"x'); DROP TABLE prefs; --", 42},
      {std::string("key\0nul", 7), 43},
  };
  {
    auto prefs = Open();
    for (const Case& c : cases) {
      // Picks the setter from the type held in the variant. The branches are chosen at compile
      // time, so each type is only compiled against its own setter.
      std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) prefs->SetInt(c.key, v);
        else if constexpr (std::is_same_v<T, float>) prefs->SetFloat(c.key, v);
        else prefs->SetString(c.key, v);
      }, c.value);
    }
    prefs->CommitIfChanged();
  }
  // The writer was destroyed at the end of the block above, so these reads come from the file and
  // not from its memory.
  auto prefs = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(prefs->HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
      // No case stores -7, so a lost or mistyped entry returns the fallback and fails the
      // comparison.
      EXPECT_EQ(prefs->GetInt(c.key, -7), *i);
    } else if (const std::string* s = std::get_if<std::string>(&c.value)) {
      EXPECT_EQ(prefs->GetString(c.key, "?"), *s);
    } else if (const float f = std::get<float>(c.value); std::isnan(f)) {
      // NaN is not equal to itself, so an ordinary comparison would fail even when the value was
      // kept.
      EXPECT_TRUE(std::isnan(prefs->GetFloat(c.key, -7.0f)));
    } else {
      EXPECT_EQ(prefs->GetFloat(c.key, -7.0f), f);
    }
  }
  // An equal count shows that no two keys were merged and no extra rows were written.
  EXPECT_EQ(StoredValues(file()).size(), cases.size());
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

TEST_F(PreferencesFile, DeletionsSurviveReopeningInTheOrderTheyWereMade) {
  {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 3);
    prefs->CommitIfChanged();
    // Deleted in a batch of its own, so the deletion has to remove a row that is already in the
    // file.
    prefs->DeleteKey("a");
    prefs->CommitIfChanged();
  }
  {
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("b"), 2);
    // One frame: delete all, then new writes; the clear must not swallow the writes.
    prefs->DeleteAll();
    prefs->SetInt("d", 4);
    prefs->CommitIfChanged();
  }
  const PreferenceMap stored = StoredValues(file());
  // Only "d" is left: "a" was deleted in the first session, and the clear removed "b" and "c".
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at("d"), PreferenceValue(4));
}

TEST_F(PreferencesFile, AFrameIsCommittedWhenItEndsAndAllAtOnce) {
  auto prefs = Open();
  for (int i = 0; i < 10; ++i) prefs->SetInt("key" + std::to_string(i), i);
  // The second connection sees committed data only, so the ten pending writes must not show up
  // yet, not even in part.
  EXPECT_TRUE(StoredValues(file()).empty());
  prefs->CommitIfChanged();
  EXPECT_EQ(StoredValues(file()).size(), 10u);
}

TEST_F(PreferencesFile, DestructionCommitsWhatIsPending) {
  // The temporary Preferences is destroyed at the end of this statement without any commit call,
  // so its destructor has to write the value.
  Open()->SetString("last words", "saved");
  EXPECT_EQ(StoredValues(file()).at("last words"), PreferenceValue(std::string("saved")));
}

}  // namespace
}  // namespace engine
