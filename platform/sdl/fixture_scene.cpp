/*
 * Fills the engine's scene with a water track, its furniture, a spray, a camera rig, two marker
 * boxes and a UI, and hands back pointers to the objects a caller wants to look at.
 * BuildFixtureScene makes the lighting, rider and cameras itself and leaves the rest to the small
 * Add helpers, each of which creates a game object, attaches its components and sets them up.
 * Placement is computed from indices and the config, with no random numbers here, so equal configs
 * lay the scene out equally. The only behaviour defined here is the ride, which moves the rider
 * that the virtual camera follows.
 */
#include "platform/sdl/fixture_scene.h"

#include <cmath>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_lighting.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshKind;
using engine::Vec2;
using engine::Vec3;

// Moves its object along +Z and wraps at the end of the track.
class TrackRide final : public engine::Component {
 public:
  TrackRide(float length, float speed) : length_(length), speed_(speed) {}
  void Update() override {
    Vec3 p = transform().position();
    p.z += speed_ * engine()->time().deltaTime();
    // Subtracting the length keeps the overshoot, so the ride does not lose distance at the seam:
    // on a track of 120, z = 120.2 becomes 0.2. One subtraction is enough while a frame moves less
    // than a whole track, which at 12 units per second means a frame under 10 seconds.
    if (p.z > length_) p.z -= length_;
    transform().SetPosition(p);
  }

 private:
  float length_, speed_;
};

GameObject* AddMesh(engine::Scene& scene, const char* name, MeshKind kind, Vec3 position, Vec3 scale, Color color,
                    Vec3 euler = {}) {
  GameObject* o = scene.CreateGameObject(name);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  o->transform().SetEulerAngles(euler);
  o->AddComponent<engine::MeshRenderer>()->SetMesh(kind);
  o->GetComponent<engine::MeshRenderer>()->SetColor(color);
  return o;
}

// Track furniture by index: a repeating pattern of kinds, sizes and a small palette (so that
// objects share batches the way a real map's prefabs do).
void AddTrackObjects(engine::Scene& scene, const FixtureConfig& c) {
  const Color palette[] = {Color::Hex(0xFFB300), Color::Hex(0x43A047), Color::Hex(0x1E88E5), Color::Hex(0xF4511E),
                           Color::Hex(0xFFFFFF), Color::Hex(0x8E24AA)};
  struct Kind {
    MeshKind kind;
    Vec3 scale;
    float y;
  } kinds[] = {{MeshKind::Cylinder, {0.8f, 1.6f, 0.8f}, 0.3f}, {MeshKind::Diamond, {0.7f, 0.7f, 0.7f}, 1.2f},
               {MeshKind::Box, {3, 0.8f, 4}, 0.1f},             {MeshKind::Torus, {2, 2, 2}, 0.0f},
               {MeshKind::Cone, {1, 1.5f, 1}, 0.5f},            {MeshKind::Sphere, {1.2f, 1.2f, 1.2f}, 0.2f}};
  for (int i = 0; i < c.objects; ++i) {
    // The kind changes with each object and the colour only after six, so the pairs repeat every
    // 36. Object 7 is a diamond (7 % 6 = 1) in the second colour (7 / 6 = 1).
    const Kind& k = kinds[i % 6];
    // Spreads the objects evenly from z = 20, behind the markers at 12 as the starting camera sees
    // them. With the defaults they stand 3 apart, from 20 to 137, and the lane edges below, 160
    // long around z = 60, reach from -20 to 140.
    float z = 20 + c.trackLength * static_cast<float>(i) / static_cast<float>(std::max(c.objects, 1));
    // The sine scatters the centres without a random generator and keeps them within 5 units of
    // the middle, inside the riding lane's half width of 5.5 and the edges at 8.
    float x = 5.0f * std::sin(static_cast<float>(i) * 1.7f);
    AddMesh(scene, "Obstacle", k.kind, {x, k.y, z}, k.scale, palette[(i / 6) % 6], {0, static_cast<float>(i) * 25, 0});
  }
  // Lane edges: long thin boxes on each side of the track.
  for (float side : {-8.0f, 8.0f})
    AddMesh(scene, "Lane", MeshKind::Box, {side, 0.1f, c.trackLength * 0.5f}, {0.4f, 0.5f, c.trackLength + 40},
            Color::Hex(0xFFFFFF));
}

void AddSpray(engine::Scene& scene, const FixtureConfig& c) {
  GameObject* o = scene.CreateGameObject("Spray");
  o->transform().SetPosition({4.5f, 0.5f, 14});
  o->transform().SetEulerAngles({-60, 0, 0});
  auto* p = o->AddComponent<engine::ParticleSystem>();
  // With a fixed life of one second, the number of particles alive settles at about the emission
  // rate, so particleRate also sets how many are drawn.
  p->main().startLifetime = engine::FloatRange::Constant(1);
  p->main().startSpeed = engine::FloatRange{3, 5};
  p->main().startSize = engine::FloatRange{0.3f, 0.6f};
  p->main().gravityModifier = 0.5f;
  p->main().simulationSpace = engine::SimulationSpace::World;
  p->emission().rateOverTime = c.particleRate;
  // White throughout, with alpha falling from 0.9 to 0, so particles fade out instead of popping
  // away when their life ends.
  p->colorOverLifetime() = {true, Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0}};
  p->sizeOverLifetime() = {true, 0.6f, 1.4f};
  p->Play();
}

// Places a rectangle relative to one point of its parent: both anchors are the same, so the size
// delta is the rectangle's own size and not a margin around a stretched one. An anchor y of 1 is
// the parent's top, where offsets downwards are negative.
engine::RectTransform* AddRect(engine::Scene& scene, const char* name, engine::Transform* parent, Vec2 anchor,
                               Vec2 position, Vec2 size) {
  GameObject* o = scene.CreateGameObject(name, parent);
  auto* r = o->AddComponent<engine::RectTransform>();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(size);
  return r;
}

engine::Text* AddLabel(engine::Scene& scene, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& text, int fontSize, Color color) {
  auto* r = AddRect(scene, "Label", parent, anchor, position, size);
  auto* t = r->gameObject().AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  return t;
}

engine::Image* AddPanel(engine::Scene& scene, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                        Color color) {
  auto* r = AddRect(scene, "Panel", parent, anchor, position, size);
  auto* image = r->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

std::shared_ptr<engine::Sprite> DiamondSprite() {
  // A small diamond-shaped icon drawn into a texture, so the sprite path is exercised.
  auto texture = std::make_shared<engine::Texture>(32, 32, Color::Clear());
  // Pixels less than 14 steps from (16, 16), counted along x plus y, are coloured. The middle row
  // is thus filled from x = 3 to 29 and the corners stay transparent.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (std::abs(x - 16) + std::abs(y - 16) < 14) texture->SetPixel(x, y, Color::Hex(0x4FC3F7));
  return engine::Sprite::WholeTexture(texture, "DiamondIcon");
}

// As the game's labels straight over the 3D view are: outlined, so the frame costs what the
// game's does.
void Outline(engine::Text* label) { label->SetOutlineColor(Color{0.04f, 0.12f, 0.3f, 0.8f}); }

// Returns the magenta label in both variants, so pixel checks find it whether or not the rest of
// the HUD is built.
engine::Text* AddUi(engine::Scene& scene, const FixtureConfig& c) {
  GameObject* canvasObject = scene.CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::RectTransform>()->Stretch();
  canvasObject->AddComponent<engine::Canvas>();
  engine::Transform* root = &canvasObject->transform();
  engine::Text* label =
      AddLabel(scene, root, {0.5f, 1}, {0, -260}, {900, 160}, "SPLASH", 120, Color{1, 0, 1, 1});
  Outline(label);
  if (!c.fullUi) return label;
  AddPanel(scene, root, {0.5f, 1}, {0, -90}, {1248, 180}, Color{0, 0, 0, 0.35f});
  AddLabel(scene, root, {0, 1}, {260, -90}, {420, 120}, "<b>1,250</b>", 72, Color::White());
  // White because a sprite is drawn as its texture times this colour; any other tint would change
  // the icon's blue.
  auto* icon = AddPanel(scene, root, {1, 1}, {-380, -90}, {100, 100}, Color::White());
  icon->SetSprite(DiamondSprite());
  AddLabel(scene, root, {1, 1}, {-200, -90}, {240, 120}, "<color=#4FC3F7>x 37</color>", 64, Color::White());
  AddPanel(scene, root, {0.5f, 1}, {0, -430}, {900, 40}, Color{1, 1, 1, 0.3f});
  // Covers the same rectangle as the pale panel before it, which shows through where the bar is
  // not filled. The fill amount of 0.62 is meant for the Filled type set next.
  auto* bar = AddPanel(scene, root, {0.5f, 1}, {0, -430}, {900, 40}, Color::Hex(0xFFB300));
  bar->SetType(engine::ImageType::Filled);
  bar->SetFillAmount(0.62f);
  for (int i = 0; i < 4; ++i) {
    // Centres at -450, -150, 150 and 450, symmetric about the middle; panels 260 wide leave gaps
    // of 40.
    float x = -450 + 300 * static_cast<float>(i);
    AddPanel(scene, root, {0.5f, 0}, {x, 220}, {260, 260}, Color{0.1f, 0.1f, 0.2f, 0.6f});
    AddLabel(scene, root, {0.5f, 0}, {x, 220}, {260, 120}, std::string("TRICK ") + std::to_string(i + 1), 48,
             Color::White());
  }
  Outline(AddLabel(scene, root, {0.5f, 0}, {0, 480}, {1100, 200}, "Swipe to steer, tap to jump over the ramps", 56,
                   Color{1, 1, 1, 0.9f}));
  return label;
}

}  // namespace

FixtureScene BuildFixtureScene(engine::Engine& engine, const FixtureConfig& config) {
  engine::Scene& scene = engine.scene();
  FixtureScene out;
  // The game's riding lane on the sea.
  scene.CreateGameObject("Lighting")->AddComponent<engine::SceneLighting>()->laneHalfWidth = 5.5f;
  // The camera shows what the brain picks: one virtual camera behind and above a rider that
  // goes down the track, aimed a little ahead of it (about 18 degrees down).
  GameObject* rider = scene.CreateGameObject("Rider");
  // Without the ride the rider stays at the origin, so the camera's view of the markers does not
  // change. With it, the default track of 120 takes 10 seconds a lap.
  if (config.ride) rider->AddComponent<TrackRide>(config.trackLength, 12.0f);
  auto* view = scene.CreateGameObject("Ride Camera")->AddComponent<engine::VirtualCamera>();
  view->SetFollow(rider);
  view->SetFollowSpace(engine::FollowSpace::World);
  view->SetFollowOffset({0, 6, -4});
  view->SetLookAt(rider);
  // Seen from the follow offset, this point lies 4.55 lower and 14 further on, and atan(4.55 / 14)
  // is about 18 degrees. Changing either offset alters the tilt.
  view->SetLookAtOffset({0, 1.45f, 10});
  view->SetFieldOfView(60);
  out.camera = scene.CreateGameObject("Main Camera");
  out.camera->AddComponent<engine::Camera>();
  out.camera->AddComponent<engine::CameraBrain>();
  // Spans y from 0.25 to 2.75, while the textured box above starts at 3.85, so a gap keeps the two
  // colours apart for pixel checks.
  out.marker = AddMesh(scene, "Marker", MeshKind::Box, {0, 1.5f, 12}, {2.5f, 2.5f, 2.5f}, Color{1, 0, 0, 1});
  // A cyan texture tinted yellow: only the texture times the colour gives its green.
  out.texturedMarker = AddMesh(scene, "Textured Marker", MeshKind::Box, {0, 4.6f, 12}, {1.5f, 1.5f, 1.5f},
                               Color::White());
  // Replaces the white set by AddMesh. Per channel, (1, 1, 0) times (0, 1, 1) is (0, 1, 0); a lost
  // texture would show yellow and a lost tint cyan, so a check for green catches both.
  out.texturedMarker->GetComponent<engine::MeshRenderer>()->SetMaterials(
      {engine::Material{Color{1, 1, 0, 1}, std::make_shared<engine::Texture>(4, 4, Color{0, 1, 1, 1})}});
  AddTrackObjects(scene, config);
  AddSpray(scene, config);
  out.label = AddUi(scene, config);
  return out;
}

}  // namespace platform
