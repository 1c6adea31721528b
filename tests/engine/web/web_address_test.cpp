/*
 * Table tests for three string helpers that handle web addresses. One decides whether an address
 * may be used at all, one produces the form that is fit for a log, and one encodes a value for use
 * inside a query. Each test runs its rows through a single helper, and the first also prints
 * failing rows through AddressForLog, so control bytes stay readable in the test output.
 */
#include "engine/web/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(WebAddress, AcceptsOnlyWellFormedHttpAndHttps) {
  struct Case {
    // A std::string rather than a C string, so that a row can hold a NUL byte. The row with length
    // 21 is 19 bytes of address, the NUL and an x; a check that stopped at the NUL would wrongly
    // accept it.
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://Example.com/", true},
      {"hTtP://127.0.0.1:8080/x", true},
      {"https://user@example.com/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.com", false},
      {"ftp://example.com/", false},
      {"httpx://example.com/", false},
      {"http:/example.com", false},
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http://example.com/a b", false},
      {" http://example.com/", false},
      {"http://example.com/\n", false},
      {std::string("http://example.com/\0x", 21), false},
      {"http://ex\xC3\xA4mple.com/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.url), c.accepted) << AddressForLog(c.url);
  }
}

TEST(WebAddress, LogFormDropsQueryFragmentAndCredentialsAndEscapesControlBytes) {
  struct Case {
    const char* url;
    const char* logged;
  };
  // An @ counts as the end of credentials only before the path: user:pw@ is dropped, while /a@b is
  // kept whole. Text that is not a web address still passes through, with CR and LF written as
  // \x0D and \x0A so that it cannot break a log line in two.
  const Case cases[] = {
      {"https://example.com/a/b", "https://example.com/a/b"},
      {"https://example.com/track?key=secret&x=1", "https://example.com/track"},
      {"https://example.com/page#token", "https://example.com/page"},
      {"https://user:pw@example.com/x", "https://example.com/x"},
      {"https://example.com/a@b", "https://example.com/a@b"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"bad\r\nline", "bad\\x0D\\x0Aline"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddressForLog(c.url), c.logged) << c.url;
}

TEST(PercentEncoding, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    std::string value;
    const char* encoded;
  };
  // Encoding works byte by byte with uppercase hex digits, so the two UTF-8 bytes C3 A9 become
  // %C3%A9 and a NUL becomes %00 instead of ending the value.
  const Case cases[] = {
      {"1-control", "1-control"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"/?#[]@!$'()*+,;%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2B%2C%3B%25"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0\x7F", 2), "%00%7F"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.value), c.encoded) << c.encoded;
}

}  // namespace
}  // namespace engine
