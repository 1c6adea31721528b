#pragma once
// ADataManager: a typed layer over the engine's preference store that composes every key as
// prefix + key + version ("LEVEL" with prefix "" and version 1 is stored as LEVEL1), so that
// raising a store's version starts all of its keys afresh. Booleans are stored as the
// integers 1 and 0 (any other value reads false); objects and arrays as JSON text.
//
// Nothing is cached: every call is one access to the preference store, which commits at the
// end of the frame. The component must live in a scene run by an engine.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace Orvane {

class ADataManager : public OVBehaviour {
 public:
  explicit ADataManager(std::string prefix = "", int version = 1) : _version(version), _prefix(std::move(prefix)) {}

  /// prefix + key + version.
  std::string GetKey(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  /// With `forceDeletion`, erases every key of the application, of every store; else nothing.
  void DeleteAll(bool forceDeletion);
  /// Commits pending changes to storage now.
  void ForceSave();

  /// Typed values under the composed key; an absent key reads as the default.
  int GetInt(std::string_view key, int defaultValue) const;
  void SetInt(std::string_view key, int value);
  /// True only when the stored integer is 1.
  bool GetBool(std::string_view key, bool defaultValue) const;
  void SetBool(std::string_view key, bool value);
  float GetFloat(std::string_view key, float defaultValue) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string value) const;
  void SetString(std::string_view key, std::string value);

  /// The JSON text under `key` (default: the JSON text `value`) read as a T; T{} with one log
  /// line when the text is not a T.
  template <class T>
  T GetObject(std::string_view key, const std::string& value) const {
    const std::string text = GetString(key, value);
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& error) {
      engine::log::Error("[Data] " + GetKey(key) + " does not hold the expected data: " + error.what());
      return T{};
    }
  }
  /// Stores `value` as JSON text.
  template <class T>
  void SetObject(std::string_view key, const T& value) {
    SetString(key, nlohmann::json(value).dump());
  }
  /// GetObject and SetObject on arrays.
  template <class T>
  std::vector<T> GetArray(std::string_view key, const std::string& value) const {
    return GetObject<std::vector<T>>(key, value);
  }
  template <class T>
  void SetArray(std::string_view key, const std::vector<T>& value) {
    SetObject(key, value);
  }

  /// The store's key version and prefix.
  int version() const { return _version; }
  const std::string& prefix() const { return _prefix; }

 private:
  engine::Preferences& Prefs() const;

  int _version;
  std::string _prefix;
};

}  // namespace Orvane
