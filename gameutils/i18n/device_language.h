#pragma once
// The language code ("FR") chosen for a device language on the first launch. Device
// languages are the English names the engine reports (engine/device/system_language.h:
// "French", "ChineseSimplified", "Unknown"). A language without its own code, and an unknown
// one, gives "EN".

#include <functional>
#include <string>
#include <string_view>

namespace Orvane::GameUtils {

/// Where the device language comes from: a function answering its English name.
using DeviceLanguageSource = std::function<std::string()>;

/// The code of the device language `languageName`; "EN" for every name not in the table.
std::string LanguageCodeForDevice(std::string_view languageName);

/// The language of the process's locale environment, as an English name.
std::string SystemDeviceLanguage();

}  // namespace Orvane::GameUtils
