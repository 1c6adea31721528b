#pragma once
// The fields of a play-test trace line, in one table: each entry is a member's name and how
// its value is read from the scene as it stands. The trace writer writes them in this order;
// whatever part of the scene a field reads that is missing reads as null.
//
//   t, game_t, frame      real and game seconds since start, frames run
//   state, level          the game's state (None, Home, Playing, Lose, Win), the level counter
//   map                   the name of the map template the level was built from ("Map0" ...)
//   sample                the player's AB sample ("1-Tutorial"); null until the run draws it
//   gems, current_gems    the diamond balance, the run's diamonds
//   player                {x, y, z, speed, trick, stop_move, jump, target_x (the steering
//                         target, world X), pitch (the jet ski's nose up, degrees), yaw (its
//                         nose to the right, degrees), both read off the nose's direction}
//   rider_on_screen       {x, y}: the rider's head in the live camera's viewport (0..1 from the
//                         bottom-left); null while it is behind the camera
//   obstacle_ahead        {kind, distance, x}: the nearest obstacle not yet passed (its type,
//                         "EnemyJetSki" for a rival), world units from the jet ski to its front
//                         and the world X of its middle; null when none is left
//   time_scale, camera    the game clock's scale, the live virtual camera
//   menus, qte            the screens shown, the minigame panel is up
//   lesson_button         the skill button a halted lesson highlights (its name); else null
//   win_progress          the unlock progress the win screen shows (0..100, as it fills); null
//                         when the win screen or its progress panel is not shown
//   music                 the music clip playing; "" when none
//   prompt                the text typed so far into the open text prompt (the on-screen
//                         keyboard); null while none is open

#include <span>

#include "engine/engine.h"
#include "gameutils/analytics/json_writer.h"

namespace playtest {

struct TraceField {
  const char* name;
  /// Writes the field's value (one JSON value) as the scene in `engine` stands now.
  void (*write)(Orvane::GameUtils::JsonWriter& out, engine::Engine& engine);
};

/// Every field of a trace line, in the order written.
std::span<const TraceField> TraceFields();

}  // namespace playtest
