// Case and spacing of identifiers shown as text, and the UTF-8 letters under them.

#include "game/util/string_extensions.h"

#include <gtest/gtest.h>

#include "game/util/text_case.h"

namespace Orvane {
namespace {

using namespace OvStringExtensions;

struct Case {
  const char* in;
  const char* out;
};

TEST(OvStringExtensions, ToCapitalize) {
  const Case cases[] = {{"", ""}, {"hello world", "Hello world"}, {"Hello", "Hello"}, {"éa", "Éa"},
                        {"1abc", "1abc"}, {"x", "X"}};
  for (const auto& c : cases) EXPECT_EQ(ToCapitalize(c.in), c.out) << c.in;
}

TEST(OvStringExtensions, AddSpacesToSentence) {
  const Case cases[] = {{"", ""},
                        {"MyEnumValue", "My Enum Value"},
                        {"HTMLParser", "HTMLParser"},  // no lower-case letter before a capital
                        {"aB1cD", "a B1c D"},
                        {"already spaced", "already spaced"},
                        {"éA", "éA"}};  // only ASCII letters count
  for (const auto& c : cases) EXPECT_EQ(AddSpacesToSentence(c.in), c.out) << c.in;
}

TEST(OvStringExtensions, ToCamelCase) {
  const Case cases[] = {{"", ""},
                        {"my value", "myValue"},
                        {"MyValue", "myValue"},
                        {"my  value", "myValue"},  // repeated spaces leave no empty word
                        {" leading and trailing ", "leadingAndTrailing"},
                        {"   ", ""},
                        {"x", "x"},
                        {"HTTPServer", "hTTPServer"},
                        {"élan vital", "élanVital"}};
  for (const auto& c : cases) EXPECT_EQ(ToCamelCase(c.in), c.out) << c.in;
}

TEST(OvStringExtensions, EnumToString) {
  const Case cases[] = {{"", ""}, {"MyEnumValue", "My enum value"}, {"value", "Value"}, {"ABTest", "Abtest"}};
  for (const auto& c : cases) EXPECT_EQ(EnumToString(c.in), c.out) << c.in;
}

TEST(TextCase, MapsAsciiAndLatin1LettersAndKeepsEverythingElse) {
  EXPECT_EQ(ToLowerText("ÀÉÎÕÜ ABC ×÷ ß Ω"), "àéîõü abc ×÷ ß Ω");
  EXPECT_EQ(WithFirstLetterUpper("ñu"), "Ñu");
  EXPECT_EQ(WithFirstLetterLower("Ñu"), "ñu");
  // Bytes that are not UTF-8 pass through the case helpers and decode as U+FFFD.
  const std::string broken = "A\xC3(\xFF";
  EXPECT_EQ(ToLowerText(broken), "a\xC3(\xFF");
  EXPECT_EQ(DecodeUtf8(broken), (std::u32string{U'A', 0xFFFD, U'(', 0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xE0\x80\xAF"), (std::u32string(3, 0xFFFD)));  // overlong form
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("a€😀")), "a€😀");
}

}  // namespace
}  // namespace Orvane
