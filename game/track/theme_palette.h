#pragma once
// ThemePalette: recolours the decorations of the level it belongs to, for the level's theme.
// A theme is a prefab (Prefabs/Themes/*) holding the level's SceneLighting (sky, sun, fog,
// water and lane colours; the scene's last enabled one wins, so it overrides the game scene's
// while the level lives) and this palette; a map includes its theme as a child.
//
// Each swap names a piece and a part, "Palm/Leaf": every object whose name begins with the
// part, below an object whose name begins with the piece, has its materials' colours replaced
// (their opacity kept). Names are matched by prefix because the levels number their pieces
// (Palm12, ShoreL3) and pieces number their parts (Leaf0 … Leaf5). The swaps are made once,
// at start, on the whole level (the parent of the theme's object).

#include <string>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

struct PaletteSwap {
  std::string piece;
  std::string part;
  engine::Color color;
};

class ThemePalette : public OVBehaviour {
 public:
  /// In data: [{"part": "Palm/Leaf", "color": "#2E8B57"}, …].
  std::vector<PaletteSwap> swaps;

  /// Recolours the level's decorations.
  void Start() override;
  /// Recolours the pieces below `level`; returns how many renderers changed.
  int Apply(engine::GameObject& level) const;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane

namespace engine {
template <>
struct FieldCodec<Orvane::PaletteSwap> {
  static bool Read(const Json& j, Orvane::PaletteSwap& out, FieldContext& ctx);
  static Json Write(const Orvane::PaletteSwap& s);
};
}  // namespace engine
