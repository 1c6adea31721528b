#pragma once
// GameReportReceiver: what the root hands the game's start and finish to. The analytics
// manager implements it (it opens and closes the game record of the session); the root calls
// it through this interface so that the root never depends on the analytics folder.

namespace Orvane::GameUtils {

class GameReportReceiver {
 public:
  virtual ~GameReportReceiver() = default;
  /// A game started at `level` (called once per game, by OVManager::OnGameStarted).
  virtual void OnGameStarted(int level) = 0;
  /// The running game ended as a win (`levelComplete`) or a loss, with `score`.
  virtual void OnGameFinished(bool levelComplete, float score) = 0;
};

}  // namespace Orvane::GameUtils
