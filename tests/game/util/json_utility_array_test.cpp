// Bare JSON arrays through the field codecs.

#include "game/util/json_utility_array.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Orvane {
namespace {

// The defaulted comparison lets the round-trip test compare whole vectors of records.
struct Reward {
  std::string name;
  int gems = 0;
  bool operator==(const Reward&) const = default;
};

enum class Tier { Bronze, Silver };

}  // namespace
}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Tier> {
  // These names are the text that stands for a Tier in JSON, so "Silver" in an array reads back as
  // Tier::Silver.
  static constexpr std::array values{std::pair{"Bronze", Orvane::Tier::Bronze}, std::pair{"Silver", Orvane::Tier::Silver}};
};

// A record's codec, written beside the record as the engine's codecs expect.
template <>
struct engine::FieldCodec<Orvane::Reward> {
  static bool Read(const Json& j, Orvane::Reward& out, FieldContext& ctx) {
    // The shape is checked before any key is looked up. The comma operator discards whatever Fail
    // gives back, so Read returns false here in any case.
    if (!j.is_object() || !j.contains("name") || !j.contains("gems")) return ctx.Fail("expected a reward"), false;
    // Reading stops at the first field that fails, so out may be partly filled when this returns
    // false.
    return ReadField(j["name"], out.name, ctx) && ReadField(j["gems"], out.gems, ctx);
  }
  static Json Write(const Orvane::Reward& r) { return {{"name", r.name}, {"gems", r.gems}}; }
};

namespace Orvane {
namespace {

using JsonUtilityArray::FromJson;
using JsonUtilityArray::ToJson;

TEST(JsonUtilityArray, ReadsAndWritesBareArrays) {
  EXPECT_EQ(FromJson<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromJson<int>("[]"), std::vector<int>{});
  EXPECT_EQ(FromJson<std::string>(R"(["a", "b c"])"), (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(FromJson<Tier>(R"(["Silver", "Bronze"])"), (std::vector<Tier>{Tier::Silver, Tier::Bronze}));
  EXPECT_EQ(ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(ToJson(std::vector<int>{}), "[]");
  EXPECT_EQ(ToJson(std::vector<float>{0.5f, -2}), "[0.5,-2.0]");
  EXPECT_EQ(ToJson(std::vector<std::string>{"q\"uote"}), R"(["q\"uote"])");
}

TEST(JsonUtilityArray, RecordsRoundTrip) {
  const std::vector<Reward> rewards{{"chest", 30}, {"daily", 5}};
  const std::string text = ToJson(rewards);
  // Keys come out in alphabetical order, gems before name, although Write lists name first.
  EXPECT_EQ(text, R"([{"gems":30,"name":"chest"},{"gems":5,"name":"daily"}])");
  EXPECT_EQ(FromJson<Reward>(text), rewards);
}

TEST(JsonUtilityArray, BadTextGivesNothingAndOneLine) {
  // Some of these are valid JSON of the wrong kind: an object, null, or 1.5 where an int is
  // wanted. In [1, "two"] the first element is good, but it must not be returned alone.
  const char* bad[] = {"", "[1, 2", "{\"a\": 1}", "[1, \"two\"]", "[1.5]", "null", "[1]]"};
  for (const char* text : bad) {
    // A new capture for each text keeps the count of one from including messages of earlier texts.
    engine::LogCapture log;
    EXPECT_TRUE(FromJson<int>(text).empty()) << text;
    EXPECT_EQ(log.Count("JsonUtilityArray: "), 1) << text;
  }
}

}  // namespace
}  // namespace Orvane
