#pragma once
// DataManager: the game's persistent progress (level counter, pseudonym, characters, bought
// skins, unlocked skills, unlock progress, and the currency balances through the generic
// integer operations). Prefix "" and version 1, so "LEVEL" is stored as LEVEL1. Registers as
// DATAMANAGER at creation. Skins, skills and characters are only ever set, never cleared.

#include <string>

#include "bases/a_data_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class DataManager : public ADataManager {
 public:
  static constexpr const char* PSEUDO = "PSEUDO";
  static constexpr const char* LEVEL = "LEVEL";
  static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
  static constexpr const char* LAST_EQUIPPED_SKIN = "LAST_EQUIPPED_SKIN";
  static constexpr const char* CURRENT_PERCENTAGE = "CURRENT_PERCENTAGE";
  static constexpr int DEFAULT_LEVEL = 1;

  DataManager() : ADataManager("", 1) {}

  /// Base creation step, then registration as DATAMANAGER.
  void Awake() override;

  /// The level counter, from 1 (a stored value below 1 reads as 1).
  int GetLevel() const;
  /// Advances the level counter, held at the int limit; returns the new level.
  int NextLevel();
  /// Moves the level counter back, never below 1; returns the new level.
  int PrevLevel();

  /// The player's pseudonym ("Player" until set).
  std::string GetPseudo() const;
  void SetPseudo(std::string pseudo);

  /// The chosen character, -1 before any choice.
  int GetNumCharacter() const;
  void SetNumCharacter(int num);
  /// Records character `num` as unlocked.
  void UnlockNumCharacter(int num);
  /// Whether character `num` is unlocked; character 0 always is (the query records it).
  bool IsUnlockNumCharacter(int num);

  /// Skins bought and skills unlocked, by identifier; set only, never cleared.
  void SetSkinBoughtStatus(const std::string& skinID);
  bool GetSkinBoughtStatus(const std::string& skinID) const;
  void SetUnlockedSkill(const std::string& skillID);
  bool GetUnlockedSkill(const std::string& skillID) const;

  /// Progress towards the next skill unlock, in percent: kept and read within 0 to 100.
  void SetCurrentUnlockPercentage(int percentage);
  int GetCurrentUnlockPercentage() const;

  /// Makes the store loadable from data (prefabs name it by its class name).
  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
