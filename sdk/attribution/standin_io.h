#pragma once
// What the attribution, social and rating stand-ins read and write besides their callers:
// their section of the shared SDK settings, read member by member, and the shared SDK
// journal, reached through a writer function so that each stand-in can be driven and
// observed on its own.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "sdk/core/sdk_journal.h"

namespace sdk {

/// Receives one journal entry of a stand-in: the operation and its arguments (an object).
using JournalWriter = std::function<void(std::string_view operation, nlohmann::json arguments)>;

/// A writer that appends to `journal` (kept alive by the writer) under the stand-in's name,
/// each operation prefixed with `operationPrefix` (the two attribution SDKs share a folder:
/// "adjust.", "tenjin.").
inline JournalWriter WriteTo(std::shared_ptr<SdkJournal> journal, std::string sdkName, std::string operationPrefix = "") {
  return [journal = std::move(journal), sdkName = std::move(sdkName), prefix = std::move(operationPrefix)](
             std::string_view operation, nlohmann::json arguments) {
    journal->Write(sdkName, prefix + std::string(operation), arguments);
  };
}

/// Member `name` of a settings section into `out`: a member of the right type replaces the
/// default, a missing one keeps it, one of the wrong type keeps it with one log line naming
/// the SDK, the section's source and the member.
template <class T>
void ReadSectionMember(const nlohmann::json& section, const char* name, T& out, std::string_view sdkName,
                       std::string_view source) {
  if (!section.is_object()) return;
  const auto it = section.find(name);
  if (it == section.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::log::Error("[" + std::string(sdkName) + "] " + std::string(source) + ": " + name +
                       " has the wrong type; default kept");
  }
}

}  // namespace sdk
