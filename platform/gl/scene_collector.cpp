/*
 * Turns the engine's scene into the flat lists the GL passes draw. Collect clears the list and
 * takes lighting and time first, then the camera, because mesh culling reads both the fog settings
 * and the camera pose from the output list. Particles and UI are appended afterwards and depend on
 * neither. Font ids and the missing-camera flag are kept between frames; the rest is gathered anew
 * on each call.
 */
#include "platform/gl/scene_collector.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/gl/frustum.h"
#include "platform/gl/text_layout.h"

namespace platform {

SceneCollector::SceneCollector(GlyphAtlas& atlas, const FontFiles& fonts)
    : atlas_(atlas), regular_(atlas.AddFontFile(fonts.regular)), bold_(atlas.AddFontFile(fonts.bold)) {}

void SceneCollector::Collect(engine::Engine& engine, int width, int height, RenderList& out, float shadedScale) {
  out.Clear();
  engine::Scene& scene = engine.scene();
  out.lighting = engine::ActiveLighting(scene);
  out.time = static_cast<float>(engine.time().time());
  CollectCamera(scene, width, height, out);
  CollectMeshes(scene, width, height, shadedScale, out);
  CollectParticles(scene, out);
  CollectUi(engine, out);
}

void SceneCollector::CollectCamera(engine::Scene& scene, int width, int height, RenderList& out) {
  engine::Camera* camera = nullptr;
  // The first active camera found wins; further ones are ignored.
  for (engine::Camera* c : scene.FindAll<engine::Camera>())
    if (c->isActiveAndEnabled()) {
      camera = c;
      break;
    }
  if (!camera) {
    // The flag is never reset, so the warning appears once in the collector's life even if a
    // camera comes and goes.
    if (!warnedNoCamera_) engine::log::Warning("renderer: the scene has no active camera; drawing from a default view");
    warnedNoCamera_ = true;
    out.camera = {};
    return;
  }
  // Both sides are raised to at least 1, so a window of zero height causes no division by zero.
  camera->SetAspect(static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1)));
  const engine::Transform& t = camera->transform();
  out.camera = {t.position(), t.rotation(), camera->fieldOfView(), camera->nearClip(), camera->farClip()};
}

void SceneCollector::CollectMeshes(engine::Scene& scene, int width, int height, float shadedScale,
                                   RenderList& out) const {
  const Frustum frustum(ViewProjection(out.camera, width, height));
  // Past the end of the fog an object is drawn in the fog colour alone, which is what the
  // sky shows at the horizon: skip it like one outside the frustum.
  const float fogReach = out.lighting.fog ? std::max(out.lighting.fogEnd, 0.0f) : 1e30f;
  // Shaded pixels per world unit at distance 1 (the vertical field of view spans the height).
  const float pixelsAtOne = static_cast<float>(height) * shadedScale * 0.5f /
                            std::tan(out.camera.fieldOfView * 0.5f * engine::kDegToRad);
  // Culling works on whole objects, while the output holds one instance per visible sub-mesh. Thus
  // `culled` counts objects and can't be added to the instance counts.
  for (engine::MeshRenderer* r : scene.FindAll<engine::MeshRenderer>()) {
    if (!r->isDrawn()) continue;
    const engine::Bounds b = r->worldBounds();
    const float radius = b.extents.Length();
    const float distance = (b.center - out.camera.position).Length();
    // The sphere's nearest point decides the fog test. With fog ending at 100 and a radius of 5,
    // an object at distance 104 stays (99) and one at 120 goes (115).
    if (distance - radius > fogReach || !frustum.Intersects(b.center, radius)) {
      ++out.culled;
      continue;
    }
    const engine::Mat4& model = r->transform().localToWorld();
    float depth = distance * distance;
    // Example: 1080 pixels high at scale 1 with a 60 degree field of view gives about 935 pixels
    // at distance 1. A radius of 1 then covers about 31 pixels at distance 30, hence Coarse, and
    // about 16 at distance 60, just under the limit for Far. The lower bound on distance avoids
    // dividing by zero when the camera sits at the centre.
    const MeshDetail detail = DetailForRadius(radius * pixelsAtOne / std::max(distance, 1e-3f));
    for (int sub = 0; sub < engine::SubMeshCount(r->mesh()); ++sub) {
      engine::Material m = r->MaterialFor(sub);
      if (m.color.a <= 0) continue;
      MeshInstance instance{r->mesh(), detail, sub, model, m.color, m.texture, depth};
      (m.isTransparent() ? out.transparent : out.opaque).push_back(std::move(instance));
    }
  }
  // Farthest first, as blending needs. Sub-meshes of one object share the same depth, and the
  // stable sort keeps them in sub-mesh order, so equal depths don't swap from frame to frame and
  // flicker.
  std::stable_sort(out.transparent.begin(), out.transparent.end(),
                   [](const MeshInstance& a, const MeshInstance& b) { return a.depth > b.depth; });
}

void SceneCollector::CollectParticles(engine::Scene& scene, RenderList& out) const {
  for (engine::ParticleSystem* system : scene.FindAll<engine::ParticleSystem>())
    for (const engine::Particle& p : system->particles())
      if (p.size > 0 && p.color.a > 0) out.particles.push_back({p.position, p.size, p.color});
}

// Maps a font to its atlas id, adding it to the atlas on first use. A null font means the default
// regular face, and later calls with the same font object are answered from the map.
int SceneCollector::FontId(const std::shared_ptr<engine::Font>& font) {
  if (!font) return regular_;
  auto found = fonts_.find(font.get());
  if (found != fonts_.end()) return found->second;
  // The atlas keeps the font object alive through the aliasing pointer, so the address that
  // keys this map is never reused by another font.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes(font, &font->data);
  int id = atlas_.AddFont(std::move(bytes), font->path.empty() ? font->name : font->path);
  fonts_.emplace(font.get(), id);
  return id;
}

void SceneCollector::CollectUi(engine::Engine& engine, RenderList& out) {
  engine::CanvasRegistry& canvases = engine.eventSystem().canvases();
  canvases.Refresh();
  for (const engine::DrawItem& item : canvases.drawList()) {
    if (!item.graphic || !item.graphic->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) {
      const engine::Rect r = image->visibleRect();
      // An invisible image (a full-screen tap catcher, say) still takes input, but drawing
      // it would blend nothing over every pixel it covers.
      if (r.width <= 0 || r.height <= 0 || image->drawColor().a <= 0) continue;
      // Starts as a plain coloured quad over the whole texture range; it becomes a textured one
      // below only if the sprite has a texture of non-zero size, which also keeps the divisions
      // safe from zero.
      UiQuad q{r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, image->drawColor(), UiFill::Solid, nullptr};
      const engine::Sprite* sprite = image->sprite().get();
      if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
        auto w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
        q.u0 = sprite->rect.x / w;
        // The visible fraction shortens the sampled width from the right. A sprite at x 32, 64
        // wide, in a 128 wide texture runs from u 0.25 to 0.75; at a fraction of 0.5 it ends at
        // 0.5.
        q.u1 = (sprite->rect.x + sprite->rect.width * image->visibleFraction()) / w;
        q.v0 = sprite->rect.y / h;
        q.v1 = (sprite->rect.y + sprite->rect.height) / h;
        q.fill = UiFill::Texture;
        q.texture = sprite->texture;
      }
      out.ui.push_back(std::move(q));
    } else if (auto* text = dynamic_cast<engine::Text*>(item.graphic)) {
      if (text->drawColor().a <= 0) continue;  // its runs' colours are multiplied by it
      int font = FontId(text->font());
      // A label with its own font uses that face for bold runs too; only the default font has a
      // separate bold face.
      TextStyle style{font, text->font() ? font : bold_,
                      static_cast<float>(text->fontSize()) * item.rect->pixelsPerUnit().y, text->alignment(),
                      text->drawColor(), text->outlineColor()};
      // An index rather than an iterator, because LayoutText appends to the vector and may
      // reallocate it.
      const size_t first = out.ui.size();
      LayoutText(atlas_, text->runs(), style, item.rect->worldRect(), out.ui);
      // Letters of a fully transparent colour run are dropped; only this label's are looked at.
      const auto letters = out.ui.begin() + static_cast<std::ptrdiff_t>(first);
      out.ui.erase(std::remove_if(letters, out.ui.end(), [](const UiQuad& q) { return q.color.a <= 0; }), out.ui.end());
    }
  }
}

}  // namespace platform
