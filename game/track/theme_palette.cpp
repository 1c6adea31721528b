/*
 * Recolours a level's parts by name and converts the swaps between their data form and
 * PaletteSwap. Start hands the theme's parent to Apply, which tests each renderer against the
 * swaps in list order. The data form joins piece and part in one path, which Read splits and Write
 * joins again.
 */
#include "game/track/theme_palette.h"

#include "engine/render/mesh_renderer.h"

namespace Orvane {
namespace {

bool BeginsWith(const std::string& name, const std::string& prefix) { return name.rfind(prefix, 0) == 0; }

// Climbs from the parent, so the part's own name never counts as the piece, and the piece may be
// several levels up.
bool LiesBelowPiece(const engine::GameObject& part, const std::string& piece) {
  for (engine::Transform* t = part.transform().parent(); t; t = t->parent())
    if (BeginsWith(t->gameObject().name(), piece)) return true;
  return false;
}

void Recolour(engine::MeshRenderer& renderer, engine::Color color) {
  for (engine::Material& m : renderer.materials()) m.color = {color.r, color.g, color.b, m.color.a};
}

}  // namespace

void ThemePalette::Start() {
  if (engine::Transform* level = transform().parent()) Apply(level->gameObject());
}

int ThemePalette::Apply(engine::GameObject& level) const {
  int changed = 0;
  for (engine::MeshRenderer* renderer : level.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::GameObject& part = renderer->gameObject();
    for (const PaletteSwap& swap : swaps) {
      if (!BeginsWith(part.name(), swap.part) || !LiesBelowPiece(part, swap.piece)) continue;
      Recolour(*renderer, swap.color);
      ++changed;
      // The first matching swap wins, so a narrow prefix such as "Leaf1" must be listed before
      // "Leaf"; it also counts each renderer once.
      break;
    }
  }
  return changed;
}

void ThemePalette::Register(engine::ComponentRegistry& registry) {
  registry.Register<ThemePalette>("ThemePalette").Field("swaps", &ThemePalette::swaps);
}

}  // namespace Orvane

namespace engine {

bool FieldCodec<Orvane::PaletteSwap>::Read(const Json& j, Orvane::PaletteSwap& out, FieldContext& ctx) {
  if (!j.is_object() || !j.contains("part") || !j.contains("color") || j.size() != 2)
    return ctx.Fail("expected a swap {\"part\": \"Piece/Part\", \"color\": ...}"), false;
  std::string path;
  if (!ReadField(j["part"], path, ctx)) return false;
  // Splits at the first slash: "Palm/Leaf" gives piece "Palm" and part "Leaf". Either side empty
  // is refused, since an empty prefix would match every name.
  const size_t slash = path.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
    return ctx.Fail("a swap's part is \"Piece/Part\", not \"" + path + "\""), false;
  Orvane::PaletteSwap swap{path.substr(0, slash), path.substr(slash + 1), {}};
  if (!ReadField(j["color"], swap.color, ctx)) return false;
  out = std::move(swap);
  return true;
}

Json FieldCodec<Orvane::PaletteSwap>::Write(const Orvane::PaletteSwap& s) {
  return {{"part", s.piece + "/" + s.part}, {"color", WriteField(s.color)}};
}

}  // namespace engine
