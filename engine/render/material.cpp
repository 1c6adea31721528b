/*
 * Converts materials to and from JSON. Read fills a local material key by key and hands it over
 * only when every field is valid, so a failure leaves out untouched.
 */
#include "engine/render/material.h"

#include <optional>

namespace engine {

bool FieldCodec<Material>::Read(const Json& j, Material& out, FieldContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a material {\"color\", \"opacity\", \"texture\"}"), false;
  // Absent keys keep the defaults: white, opaque, no texture.
  Material m;
  std::optional<float> opacity;
  for (const auto& [key, value] : j.items()) {
    if (key == "color") {
      if (!ReadField(value, m.color, ctx)) return false;
    } else if (key == "opacity") {
      float a = 1;
      if (!ReadField(value, a, ctx)) return false;
      opacity = a;
    } else if (key == "texture") {
      if (!ReadField(value, m.texture, ctx)) return false;
    } else {
      return ctx.Fail("unknown material field \"" + key + "\""), false;
    }
  }
  // "opacity" wins over the colour's alpha whatever order the keys come in.
  if (opacity) m.SetOpacity(*opacity);
  out = std::move(m);
  return true;
}

// Opacity gets no key of its own because it lives in the colour's alpha.
Json FieldCodec<Material>::Write(const Material& m) {
  Json j = {{"color", WriteField(m.color)}};
  if (m.texture) j["texture"] = m.texture->name();
  return j;
}

}  // namespace engine
