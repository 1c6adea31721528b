#pragma once
// SceneCollector: reads what the engine's scene holds after a Tick and fills a RenderList:
// the camera's pose and field of view (which the camera brain wrote in LateUpdate), the
// scene lighting, the mesh renderers under active objects that survive frustum culling (and
// lie within the fog's end, past which they would be pure fog colour), the live particles,
// and the UI in canvas draw order with text laid out into glyph quads.
// Pure CPU work: it never touches GL, so tests and benchmarks can run it headless.

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/ui/font.h"
#include "platform/gl/font_files.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/render_list.h"

namespace platform {

class SceneCollector {
 public:
  /// Loads the default faces into `atlas`, which must outlive the collector. A face that
  /// cannot be read costs one log line; labels using it are not drawn.
  SceneCollector(GlyphAtlas& atlas, const FontFiles& fonts);

  /// Fills `out` (cleared first) for a `width` × `height` pixel target whose scene is shaded
  /// at `shadedScale` of its width and height (mesh detail follows the pixels a mesh is
  /// shaded on). Also tells the scene's camera the target's aspect.
  void Collect(engine::Engine& engine, int width, int height, RenderList& out, float shadedScale = 1);

 private:
  void CollectCamera(engine::Scene& scene, int width, int height, RenderList& out);
  void CollectMeshes(engine::Scene& scene, int width, int height, float shadedScale, RenderList& out) const;
  void CollectParticles(engine::Scene& scene, RenderList& out) const;
  void CollectUi(engine::Engine& engine, RenderList& out);
  int FontId(const std::shared_ptr<engine::Font>& font);

  GlyphAtlas& atlas_;
  int regular_ = -1;
  int bold_ = -1;
  std::map<const engine::Font*, int> fonts_;
  bool warnedNoCamera_ = false;
};

}  // namespace platform
