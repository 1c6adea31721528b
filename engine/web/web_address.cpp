/*
 * Judges web addresses by cutting them into scheme, authority and host, and rewrites text for logs
 * and query values. IsWebAddress and AddressForLog both use AuthorityAfter, so they agree on where
 * the authority ends. The functions keep no state.
 */
#include "engine/web/web_address.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix must already be lower case to match.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return p == LowerAscii(t); });
}

// Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
// 0x7F).
bool IsPrintableAscii(char c) { return c > 0x20 && c < 0x7F; }

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Takes an unsigned byte so that the shift yields 0 to 15: 0xE9 gives 14 and 9, written "E9".
void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

/// Length of the "scheme://" prefix, or 0 when `url` does not start with http or https.
std::size_t WebSchemeLength(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithIgnoringCase(url, scheme)) return scheme.size();
  }
  return 0;
}

std::string_view AuthorityAfter(std::string_view url, std::size_t schemeLength) {
  const std::string_view rest = url.substr(schemeLength);
  return rest.substr(0, rest.find_first_of("/?#"));
}

std::string_view HostAndPort(std::string_view authority) {
  // The last @ ends the credentials: "me:a@b@host:80" gives "host:80".
  const std::size_t at = authority.rfind('@');
  return at == std::string_view::npos ? authority : authority.substr(at + 1);
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  const std::size_t schemeLength = WebSchemeLength(url);
  if (schemeLength == 0) return false;
  if (!std::all_of(url.begin(), url.end(), IsPrintableAscii)) return false;
  const std::string_view host = HostAndPort(AuthorityAfter(url, schemeLength));
  // Refuses an authority that is empty, holds only credentials ("me@") or only a port (":80").
  return !host.empty() && host.front() != ':';
}

std::string AddressForLog(std::string_view url) {
  // Cutting the query and fragment first keeps an @ or "://" inside them from misleading the
  // search for credentials below.
  std::string_view kept = url.substr(0, url.find_first_of("?#"));
  std::string withoutCredentials(kept);
  // Accepts any scheme, since refused addresses are logged too. After the scheme,
  // "me:pw@host/x?k=1" comes out as "host/x".
  if (const std::size_t schemeEnd = kept.find("://"); schemeEnd != std::string_view::npos) {
    const std::string_view authority = AuthorityAfter(kept, schemeEnd + 3);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      withoutCredentials = std::string(kept.substr(0, schemeEnd + 3)) +
                           std::string(kept.substr(schemeEnd + 3 + at + 1));
    }
  }
  std::string out;
  for (char c : withoutCredentials) {
    if (IsPrintableAscii(c) || c == ' ') {
      out += c;
    } else {
      out += "\\x";
      AppendHexByte(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string PercentEncode(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (IsUnreserved(c)) {
      out += c;
    } else {
      out += '%';
      AppendHexByte(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

}  // namespace engine
