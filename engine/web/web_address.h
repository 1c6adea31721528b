#pragma once
// Web addresses: which ones we accept, how they appear in logs, and how a query value is
// written into one.

#include <string>
#include <string_view>

namespace engine {

/// True for an absolute http:// or https:// address (scheme in any case) with a host and only
/// printable ASCII (no spaces or control bytes; other characters must come percent-encoded).
bool IsWebAddress(std::string_view url);
/// `url` fit for a log line: query, fragment and credentials removed (they may carry keys),
/// bytes outside printable ASCII written as \xNN.
std::string AddressForLog(std::string_view url);
/// Percent-encodes every byte of `value` except the unreserved A-Z a-z 0-9 - . _ ~, with
/// upper-case hex, for use as a query name or value: "a b&c" -> "a%20b%26c".
std::string PercentEncode(std::string_view value);

}  // namespace engine
