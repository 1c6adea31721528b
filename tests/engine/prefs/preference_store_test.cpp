// Every backend applies a batch the same way: clear first, then the entries; an entry
// without a value deletes its key.

#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/prefs/memory_store.h"
#include "prefs_fixture.h"

namespace engine {
namespace {

// The expected map is the full content of the store after this batch and all earlier ones, not
// just the effect of this batch.
struct Step {
  PreferenceChanges changes;
  PreferenceMap expected;
};

std::vector<Step> Steps() {
  using S = std::string;
  std::vector<Step> steps(4);
  steps[0].changes.entries = {{"a", 1}, {"b", 2.5f}, {"c", S("x")}};
  steps[0].expected = {{"a", 1}, {"b", 2.5f}, {"c", S("x")}};
  // Key "a" changes type, "b" is deleted, and deleting a key that was never stored must succeed
  // without effect.
  steps[1].changes.entries = {{"a", S("now text")}, {"b", std::nullopt}, {"absent", std::nullopt}};
  steps[1].expected = {{"a", S("now text")}, {"c", S("x")}};
  steps[2].changes.clearFirst = true;
  steps[2].changes.entries = {{"d", 4}};
  steps[2].expected = {{"d", 4}};
  // A clear with no entries; the expected map stays empty, so "d" must be gone.
  steps[3].changes.clearFirst = true;
  return steps;
}

template <class MakeStore>
void ExpectBatchesApplyInOrder(MakeStore make) {
  // One store serves all the steps, because each expectation builds on the batches before it.
  std::unique_ptr<PreferenceStore> store = make();
  for (const Step& step : Steps()) {
    ASSERT_TRUE(store->Commit(step.changes, Durability::Frame).ok);
    EXPECT_EQ(store->LoadAll(), step.expected);
  }
}

TEST(PreferenceStores, ApplyBatchesInTheSameWay) {
  LogCapture log;
  ExpectBatchesApplyInOrder([] { return std::make_unique<MemoryStore>(); });
  testing::TempFolder folder;
  ExpectBatchesApplyInOrder([&] { return testing::OpenStore(folder / kPreferenceFileName); });
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

}  // namespace
}  // namespace engine
