// Outside JSON: the size and nesting limits, with the document left alone when one is passed.

#include "engine/resources/outside_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(OutsideJson, DocumentsPastTheSizeOrNestingLimitAreRefusedWithOneReason) {
  const std::string big = "[\"" + std::string(kMaxOutsideJsonBytes, 'x') + "\"]";
  struct Case {
    std::string text;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {Nested(kMaxOutsideJsonDepth), ""},
      {Nested(kMaxOutsideJsonDepth + 1), "nested deeper than 64 levels"},
      {Nested(70000), "nested deeper than 64 levels"},
      {"{\"a\": " + Nested(80) + "}", "nested deeper than 64 levels"},
      // Brackets inside strings, escaped quotes included, are text.
      {R"({"a": "[[[[\"[[[[", "b": [1]})" + std::string(100, ' '), ""},
      {"[\"" + std::string(200, '[') + "\"]", ""},
      {big, "larger than 4194304 bytes"},
      {"{\"a\": ", "parse error"},
  };
  for (const Case& c : cases) {
    nlohmann::json out = "untouched";
    std::string error;
    const bool parsed = ParseOutsideJson(c.text, out, error);
    EXPECT_EQ(parsed, *c.error == '\0') << c.text.substr(0, 40) << ": " << error;
    if (parsed) continue;
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    EXPECT_EQ(out, "untouched");
  }
}

TEST(OutsideJson, AFileIsReadNoFurtherThanTheLimit) {
  testing::TempFolder folder;
  std::ofstream(folder / "good.json") << R"({"InterstitialInterval": 5})";
  nlohmann::json out;
  std::string error;
  EXPECT_TRUE(ReadOutsideJsonFile(folder / "good.json", out, error)) << error;
  EXPECT_EQ(out["InterstitialInterval"], 5);

  // An endless device stops at the limit instead of filling memory.
  EXPECT_FALSE(ReadOutsideJsonFile("/dev/zero", out, error));
  EXPECT_EQ(error, "/dev/zero: larger than 4194304 bytes");
  EXPECT_FALSE(ReadOutsideJsonFile(folder / "missing.json", out, error));
  EXPECT_EQ(error, "cannot read " + (folder / "missing.json").string());
}

}  // namespace
}  // namespace engine
