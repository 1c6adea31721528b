/*
 * Advances all bodies by one time step, resolves their contacts and reports which collider pairs
 * began or stopped touching. Step refreshes membership and statics, works out each body's path and
 * swept box, pairs bodies whose boxes overlap, then moves each body through substeps that test
 * shapes and push dynamic bodies out of overlaps. Contacts collect in hits_, which UpdateTouches
 * compares with the pairs from earlier steps to queue enter and exit events. Transforms are
 * written back before events are delivered, so handlers see the finished step. Proxies, bodies and
 * tree entries refer to each other by index.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/internal/collide.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Solids closer than this count as touching, so a body resting on a surface (pushed out to
// exactly zero depth every step) stays in contact instead of flickering.
constexpr float kTouchMargin = 0.01f;
constexpr int kMaxSubsteps = 32;
// New statics wait in a short list, tested one by one, until this many make a rebuild worth it.
constexpr std::size_t kMaxLooseStatics = 8;
// Room around a body's sweep when it asks the static tree for neighbours; a body at 20
// units/s asks again about every eighth step.
constexpr float kNearbyRoom = 3;

bool Contains(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

bool SameTransform(const Mat4& a, const Mat4& b) {
  // Rows of the last column never change for an affine transform; compare the other twelve.
  return std::memcmp(a.m[0], b.m[0], sizeof(float) * 3) == 0 && std::memcmp(a.m[1], b.m[1], sizeof(float) * 3) == 0 &&
         std::memcmp(a.m[2], b.m[2], sizeof(float) * 3) == 0 && std::memcmp(a.m[3], b.m[3], sizeof(float) * 3) == 0;
}

Vec3 Masked(Vec3 v, RigidbodyConstraints c, bool rotation) {
  using C = RigidbodyConstraints;
  if (HasAll(c, rotation ? C::FreezeRotationX : C::FreezePositionX)) v.x = 0;
  if (HasAll(c, rotation ? C::FreezeRotationY : C::FreezePositionY)) v.y = 0;
  if (HasAll(c, rotation ? C::FreezeRotationZ : C::FreezePositionZ)) v.z = 0;
  return v;
}

// First-order step q + (dt / 2) * w * q, normalized because the sum leaves unit length. From the
// identity with w = (0, 2, 0) and dt = 0.1 the y part becomes 0.1 before normalizing. Zero spin
// returns q unchanged, which lets MoveDynamic skip its Slerp and FinishBodies skip the write for a
// resting body.
Quat Integrate(Quat q, Vec3 w, float dt) {
  if (w.LengthSquared() == 0) return q;
  Quat spin = Quat{w.x, w.y, w.z, 0} * q;
  float h = 0.5f * dt;
  return Quat{q.x + spin.x * h, q.y + spin.y * h, q.z + spin.z * h, q.w + spin.w * h}.Normalized();
}

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace

// The body advancing through its samples, with its shapes placed at the current sample.
struct PhysicsWorld::Mover {
  Body& body;
  // Parallel to body.proxies: shapes[i] and bounds[i] belong to body.proxies[i]. Held by reference
  // so that Resolve can shift them for the contacts that follow in the same sample.
  std::vector<Shape>& shapes;
  std::vector<Aabb>& bounds;
};

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->world_ = nullptr;
  for (Body& b : bodies_) b.rigidbody->world_ = nullptr;
}

// ---------------------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
    proxies_[static_cast<std::size_t>(index)] = Proxy{};
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  p.collider = &collider;
  p.transform = &collider.transform();
  // Slots are reused but serials keep counting up, so a collider that is removed and added again
  // counts as a new partner in touch keys.
  p.serial = ++nextSerial_;
  ++staticsVersion_;
  collider.world_ = this;
  collider.proxy_ = index;
  SetMembership(index, FindBodyFor(collider));
  membershipDirty_ = true;  // the compound lists change
  staticWatchDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world_ != this) return;
  Proxy& p = proxies_[static_cast<std::size_t>(collider.proxy_)];
  // The entry stays in the tree and is only counted as dead; RefreshStatics rebuilds once dead
  // entries pass a quarter of the tree.
  if (p.body < 0 && p.treeSlot >= 0) ++deadTreeEntries_;
  p = Proxy{};
  ++staticsVersion_;
  freeProxies_.push_back(collider.proxy_);
  staticWatchDirty_ = true;
  collider.world_ = nullptr;
  collider.proxy_ = -1;
  collider.attachedBody_.Reset();
  // The body's list still holds the freed index until RefreshMembership rebuilds it, at the latest
  // at the start of the next step that runs.
  membershipDirty_ = true;
  EndTouchesOf(collider);
  events_.Deliver();  // returns at once when called from a handler: the running loop delivers
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world_ || bodyOfObject_.contains(&body.gameObject())) return;  // one body per object
  body.world_ = this;
  Pose now = PoseOf(body.transform());
  Body b;
  b.rigidbody = &body;
  // With `previous` set to the present pose, a kinematic body's first step does not sweep from a
  // default pose.
  b.previous = b.start = b.end = b.current = now;
  bodies_.push_back(std::move(b));
  bodyOfObject_[&body.gameObject()] = static_cast<int>(bodies_.size()) - 1;
  RefreshMembership();
}

void PhysicsWorld::ShapeChanged(int proxy) {
  Proxy& p = proxies_[static_cast<std::size_t>(proxy)];
  p.seen = false;
  // The watch list compares transform counts, which say nothing about a changed shape, so it is
  // rebuilt with a count that forces a read. A collider on a body needs no more than the cleared
  // `seen`, which ReadCompound checks every step.
  if (p.body < 0) staticWatchDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.world_ != this) return;
  body.world_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const Body& b) { return b.rigidbody == &body; });
  bodyOfObject_.erase(&body.gameObject());
  // Filling the gap with the last body keeps the array dense. The moved body gets a new index,
  // which is corrected in the map here and in the proxies by RefreshMembership.
  if (it != bodies_.end() - 1) {
    *it = std::move(bodies_.back());
    bodyOfObject_[&it->rigidbody->gameObject()] = static_cast<int>(it - bodies_.begin());
  }
  bodies_.pop_back();
  RefreshMembership();
}

// ------------------------------------------------------------------------------ membership

int PhysicsWorld::FindBodyFor(const Collider& collider) const {
  if (bodyOfObject_.empty()) return -1;
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    auto it = bodyOfObject_.find(&t->gameObject());
    if (it != bodyOfObject_.end()) return it->second;
  }
  return -1;
}

void PhysicsWorld::SetMembership(int index, int body) {
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  // A static that joins a body leaves a dead tree entry behind. In the other direction treeSlot is
  // already -1, so the collider waits among the loose statics.
  if (p.body < 0 && p.treeSlot >= 0 && body >= 0) {
    ++deadTreeEntries_;
    p.treeSlot = -1;
  }
  if (body != p.body) {
    // The stored shape is in world space for a static and in the body's frame otherwise, so it
    // must be read again.
    p.seen = false;
    ++staticsVersion_;
    staticWatchDirty_ = true;
  }
  p.body = body;
  Rigidbody* rb = body >= 0 ? bodies_[static_cast<std::size_t>(body)].rigidbody : nullptr;
  if (p.collider->attachedBody_.Get() != rb) p.collider->attachedBody_ = rb;
  if (body >= 0) bodies_[static_cast<std::size_t>(body)].proxies.push_back(index);
}

void PhysicsWorld::RefreshMembership() {
  // SetMembership appends without looking for duplicates, so the lists have to be empty first.
  for (Body& b : bodies_) b.proxies.clear();
  for (std::size_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i].collider) SetMembership(static_cast<int>(i), FindBodyFor(*proxies_[i].collider));
  membershipDirty_ = false;
}

// --------------------------------------------------------------------------------- statics

void PhysicsWorld::ReadStatic(Proxy& p) {
  const Transform& t = *p.transform;
  if (p.seen && t.worldChanges() == p.seenChanges) return;
  const Mat4& world = t.localToWorld();
  p.seenChanges = t.worldChanges();
  if (p.seen && SameTransform(world, p.seenWorld)) return;  // set again to the same pose
  ++staticsVersion_;
  p.seen = true;
  p.seenWorld = world;
  p.shape = p.collider->ShapeFor(t);
  p.bounds = BoundsOf(p.shape);
  if (p.treeSlot >= 0) tree_.SetBounds(p.treeSlot, p.bounds);
}

void PhysicsWorld::WatchStatics() {
  staticWatch_.clear();
  looseStatics_.clear();
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (!p.collider || p.body >= 0) continue;
    // An unread shape gets a count that cannot match, so the next pass reads it.
    std::uint32_t seen = p.seen ? p.seenChanges : p.transform->worldChanges() + 1;
    staticWatch_.push_back({p.transform, seen, static_cast<int>(i)});
    if (p.treeSlot < 0) looseStatics_.push_back(static_cast<int>(i));
  }
  staticWatchDirty_ = false;
}

void PhysicsWorld::RefreshStatics() {
  if (staticWatchDirty_) WatchStatics();
  // Only statics whose transform changed since they were read are read again.
  for (StaticWatch& w : staticWatch_) {
    if (w.seenChanges == w.transform->worldChanges()) continue;
    Proxy& p = proxies_[static_cast<std::size_t>(w.proxy)];
    ReadStatic(p);
    w.seenChanges = p.seenChanges;
  }
  // Runs after the reads because the rebuild copies the proxies' bounds. Nine loose statics
  // trigger it, as do 6 dead entries in a tree of 20, but not 5.
  if (looseStatics_.size() > kMaxLooseStatics || deadTreeEntries_ * 4 > tree_.size()) RebuildStaticTree();
}

void PhysicsWorld::RebuildStaticTree() {
  std::vector<StaticTree::Entry> entries;
  for (std::size_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i].collider && proxies_[i].body < 0) entries.push_back({static_cast<int>(i), proxies_[i].bounds});
  tree_.Build(std::move(entries));
  for (int slot = 0; slot < tree_.size(); ++slot) proxies_[static_cast<std::size_t>(tree_.entry(slot).id)].treeSlot = slot;
  deadTreeEntries_ = 0;
  looseStatics_.clear();
  ++staticsVersion_;
}

// Works in two stages: nearbyStatics is a cached, generous list, and candidates_ is the cut for
// this step, in storage that all bodies share and that is refilled per body.
void PhysicsWorld::FindStaticCandidates(Body& b) {
  // Ask again when the sweep leaves the room, or when the room is far larger than the sweep
  // needs (after one long sweep, a teleport of a kinematic body).
  if (b.nearbyVersion != staticsVersion_ || !Contains(b.nearbyRoom, b.swept) ||
      !Contains(b.swept.Expanded(2 * kNearbyRoom), b.nearbyRoom)) {
    b.nearbyRoom = b.swept.Expanded(kNearbyRoom);
    b.nearbyVersion = staticsVersion_;
    b.nearbyStatics.clear();
    tree_.Query(b.nearbyRoom, [&](int id) {
      const Proxy& p = proxies_[static_cast<std::size_t>(id)];
      // Entries of removed colliders stay in the tree until the next build.
      if (p.collider && p.body < 0 && p.treeSlot >= 0 && tree_.entry(p.treeSlot).id == id) b.nearbyStatics.push_back(id);
    });
    for (int id : looseStatics_)
      if (proxies_[static_cast<std::size_t>(id)].bounds.Overlaps(b.nearbyRoom)) b.nearbyStatics.push_back(id);
  }
  // A kinematic body of solid colliders only meets static triggers: solids do not push it.
  const bool triggersOnly = !b.dynamic && !b.hasTrigger;
  candidates_.clear();
  for (int id : b.nearbyStatics) {
    const Proxy& p = proxies_[static_cast<std::size_t>(id)];
    if (p.bounds.Overlaps(b.swept) && (!triggersOnly || p.collider->isTrigger())) candidates_.push_back(id);
  }
}

// ---------------------------------------------------------------------------------- bodies

void PhysicsWorld::BeginBodies(float dt) {
  for (Body& b : bodies_) {
    Rigidbody& rb = *b.rigidbody;
    Pose now = PoseOf(rb.transform());
    b.dynamic = rb.type_ == BodyType::Dynamic;
    if (b.dynamic) {
      BeginDynamic(b, now, dt);
    } else {
      BeginKinematic(b, now, dt);
    }
    rb.acceleration_ = rb.velocityChange_ = {};
    rb.targetPosition_.reset();
    rb.targetRotation_.reset();
    // Comes after the pose and velocity are set, since substeps and the swept box derive from
    // them.
    ReadCompound(b, now);
  }
}

void PhysicsWorld::BeginDynamic(Body& b, const Pose& now, float dt) {
  Rigidbody& rb = *b.rigidbody;
  Vec3 v = rb.velocity_ + rb.velocityChange_ + (rb.acceleration_ + (rb.useGravity_ ? gravity_ : Vec3{})) * dt;
  // Dividing keeps the factor between 0 and 1 however large drag and dt are, so drag never
  // reverses the motion: drag 2 over 0.5 s halves the speed.
  if (rb.drag_ > 0) v *= 1 / (1 + rb.drag_ * dt);
  b.velocity = Masked(v, rb.constraints_, false);
  rb.angularVelocity_ = Masked(rb.angularVelocity_, rb.constraints_, true);
  b.start = b.current = now;
  // Only the rotation of `end` is used for a dynamic body; velocity and contacts decide where its
  // position ends up.
  b.end = {now.position, Integrate(now.rotation, rb.angularVelocity_, dt)};
}

void PhysicsWorld::BeginKinematic(Body& b, const Pose& now, float dt) {
  Rigidbody& rb = *b.rigidbody;
  // Whatever moved the transform since the last step (a tween, game code) is swept too.
  b.start = b.current = b.previous;
  b.end.position = rb.targetPosition_ ? *rb.targetPosition_ : now.position + rb.velocity_ * dt;
  b.end.rotation = rb.targetRotation_ ? rb.targetRotation_->Normalized() : Integrate(now.rotation, rb.angularVelocity_, dt);
  // Mean velocity over the sweep, so contacts feel movement that came from setting the transform:
  // from x = 0 to x = 1 in 0.5 s gives 2.
  b.velocity = (b.end.position - b.start.position) / dt;
}

void PhysicsWorld::ReadCompound(Body& b, const Pose& now) {
  float thinnest = 3.4e38f;
  const Transform& bodyTransform = b.rigidbody->transform();
  b.hasTrigger = false;
  for (int index : b.proxies) {
    Proxy& p = proxies_[static_cast<std::size_t>(index)];
    b.hasTrigger = b.hasTrigger || p.collider->isTrigger();
    // A collider on the body's own object keeps its shape in the body's frame until its
    // parameters or the scale change; one on a descendant may move relative to the body.
    bool onBodyObject = p.transform == &bodyTransform;
    if (!onBodyObject || !p.seen || p.seenScale != p.transform->lossyScale()) {
      // Converted with the pose the transform has now, not with b.start, which for a kinematic
      // body is where the last step left it.
      p.shape = ToLocal(p.collider->ShapeFor(*p.transform), now);
      p.seen = onBodyObject;
      p.seenScale = p.transform->lossyScale();
    }
    thinnest = std::min(thinnest, ThinnestHalfExtent(p.shape));
  }
  if (b.proxies.empty()) return;
  float travel = b.dynamic ? b.velocity.Length() * dt_ : Distance(b.start.position, b.end.position);
  // Each sample advances at most half the thinnest half extent, until the cap applies: a half
  // extent of 0.5 gives steps of 0.25, so a travel of 1 takes 4 substeps. The lower bound avoids
  // division by zero for a shape without thickness.
  float step = std::max(0.5f * thinnest, 1e-4f);
  b.substeps = std::clamp(static_cast<int>(std::ceil(travel / step)), 1, kMaxSubsteps);
  // Contacts only ever take speed away, so the path stays within `travel` of the start.
  b.swept = b.dynamic ? CompoundBounds(b, b.start).Expanded(travel + kTouchMargin)
                      : CompoundBounds(b, b.start).Union(CompoundBounds(b, b.end)).Expanded(kTouchMargin);
}

Aabb PhysicsWorld::CompoundBounds(const Body& b, const Pose& pose) const {
  Aabb box = BoundsOf(ToWorld(proxies_[static_cast<std::size_t>(b.proxies[0])].shape, pose));
  for (std::size_t i = 1; i < b.proxies.size(); ++i)
    box = box.Union(BoundsOf(ToWorld(proxies_[static_cast<std::size_t>(b.proxies[i])].shape, pose)));
  return box;
}

// Sweep and prune: bodies are sorted by the lower edge of their swept boxes along one axis, and
// each is compared only with later ones that start before it ends. If a box spans 0 to 2 and the
// next ones start at 1, 3 and 4, the scan stops at 3.
void PhysicsWorld::FindBodyPairs() {
  order_.clear();
  Aabb centers{};
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i].partners.clear();
    if (bodies_[i].proxies.empty()) continue;
    Vec3 c = bodies_[i].swept.Center();
    centers = order_.empty() ? Aabb{c, c} : centers.Union({c, c});
    order_.push_back(static_cast<int>(i));
  }
  Vec3 spread = centers.max - centers.min;
  int axis = spread.x > spread.y ? (spread.x > spread.z ? 0 : 2) : (spread.y > spread.z ? 1 : 2);
  auto body = [&](int i) -> Body& { return bodies_[static_cast<std::size_t>(i)]; };
  std::sort(order_.begin(), order_.end(), [&](int a, int b) { return body(a).swept.min[axis] < body(b).swept.min[axis]; });
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Body& a = body(order_[i]);
    for (std::size_t j = i + 1; j < order_.size() && body(order_[j]).swept.min[axis] <= a.swept.max[axis]; ++j) {
      Body& b = body(order_[j]);
      if (!a.swept.Overlaps(b.swept)) continue;
      // A dynamic body tests its pairs with kinematic ones; otherwise the first in order does.
      bool bTests = b.dynamic && !a.dynamic;
      (bTests ? b : a).partners.push_back(bTests ? order_[i] : order_[j]);
    }
  }
}

// A dynamic body is wherever its own pass and pushes from others have left it, while a kinematic
// one follows its planned path at fraction t.
Pose PhysicsWorld::PoseAt(const Body& b, float t) const {
  return b.dynamic ? b.current : Interpolate(b.start, b.end, t);
}

void PhysicsWorld::PlaceShapes(const Body& b, const Pose& pose, std::vector<Shape>& out) const {
  out.clear();
  for (int index : b.proxies) out.push_back(ToWorld(proxies_[static_cast<std::size_t>(index)].shape, pose));
}

void PhysicsWorld::PlaceOwnShapes(const Body& b, const Pose& pose) {
  PlaceShapes(b, pose, ownShapes_);
  ownBounds_.clear();
  for (const Shape& s : ownShapes_) ownBounds_.push_back(BoundsOf(s));
}

void PhysicsWorld::InteractWithNeighbours(Mover& m, float t) {
  Body& b = m.body;
  for (std::size_t own = 0; own < b.proxies.size(); ++own)
    for (int other : candidates_) {
      const Proxy& p = proxies_[static_cast<std::size_t>(other)];
      Interact(m, static_cast<int>(own), other, p.shape, p.bounds, nullptr);
    }
  for (int partner : b.partners) {
    Body& o = bodies_[static_cast<std::size_t>(partner)];
    PlaceShapes(o, PoseAt(o, t), otherShapes_);
    for (std::size_t own = 0; own < b.proxies.size(); ++own)
      for (std::size_t j = 0; j < o.proxies.size(); ++j)
        Interact(m, static_cast<int>(own), o.proxies[j], otherShapes_[j], BoundsOf(otherShapes_[j]), &o);
  }
}

void PhysicsWorld::MoveDynamic(Body& b, float dt) {
  FindStaticCandidates(b);
  if (candidates_.empty() && b.partners.empty()) {  // nothing within reach: one free move
    b.current = {b.current.position + b.velocity * dt, b.end.rotation};
    return;
  }
  const float h = dt / static_cast<float>(b.substeps);
  // Kept aside because current.rotation is overwritten in the loop; each sample interpolates from
  // the start instead of adding up small turns.
  const Quat startRotation = b.current.rotation;
  for (int k = 1; k <= b.substeps; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(b.substeps);
    // Reads the velocity anew each time: once Resolve has removed the part that runs into a wall,
    // the remaining substeps slide along it.
    b.current.position += b.velocity * h;
    b.current.rotation = startRotation == b.end.rotation ? startRotation : Slerp(startRotation, b.end.rotation, t);
    PlaceOwnShapes(b, b.current);
    Mover m{b, ownShapes_, ownBounds_};
    InteractWithNeighbours(m, t);
  }
}

void PhysicsWorld::SweepKinematic(Body& b) {
  FindStaticCandidates(b);
  // The end pose is fixed in advance because contacts do not push a kinematic body; the samples
  // only find hits along the way.
  b.current = b.end;
  if (candidates_.empty() && b.partners.empty()) return;  // nothing within reach
  for (int k = 1; k <= b.substeps; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(b.substeps);
    PlaceOwnShapes(b, Interpolate(b.start, b.end, t));
    Mover m{b, ownShapes_, ownBounds_};
    InteractWithNeighbours(m, t);
  }
}

void PhysicsWorld::Interact(Mover& m, int own, int other, const Shape& otherShape, const Aabb& otherBounds, Body* otherBody) {
  const int self = m.body.proxies[static_cast<std::size_t>(own)];
  const Proxy& a = proxies_[static_cast<std::size_t>(self)];
  const Proxy& b = proxies_[static_cast<std::size_t>(other)];
  const bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
  const bool someoneDynamic = m.body.dynamic || (otherBody && otherBody->dynamic);
  if (!trigger && !someoneDynamic) return;  // kinematic against static or kinematic: nothing to do
  if (!m.bounds[static_cast<std::size_t>(own)].Expanded(kTouchMargin).Overlaps(otherBounds)) return;
  ++narrowPhaseTests_;
  const Shape& shape = m.shapes[static_cast<std::size_t>(own)];
  Contact c = Collide(shape, otherShape);
  Vec3 otherVelocity = otherBody ? otherBody->velocity : Vec3{};
  if (trigger) {
    if (c.depth >= 0) RecordHit(self, other, true, c, m.body.velocity - otherVelocity);
    return;
  }
  if (c.depth <= -kTouchMargin) return;
  // Recorded before Resolve, so that handlers get the velocity at impact and not the corrected
  // one.
  RecordHit(self, other, false, c, m.body.velocity - otherVelocity);
  // With a margin of 0.01, a depth of -0.004 counts as touching but moves nothing, while 0.004 is
  // also pushed out.
  if (c.depth > 0) Resolve(m, c, otherBody);
}

// Removes the closing speed along the normal and undoes the overlap, with no bounce and no
// friction. The normal points towards `self`, so a negative approach means closing in, and bodies
// already separating keep their velocity.
void PhysicsWorld::Resolve(Mover& m, const Contact& c, Body* otherBody) {
  Body& self = m.body;
  const RigidbodyConstraints frozen = self.rigidbody->constraints_;
  float selfShare = 1;
  if (otherBody && otherBody->dynamic) {
    float wa = 1 / self.rigidbody->mass_, wb = 1 / otherBody->rigidbody->mass_;
    // Shares follow inverse mass, so the lighter body moves further: masses 1 and 3 give wa = 1
    // and wb = 1/3, and self takes 0.75 of the depth.
    selfShare = wa / (wa + wb);
    float approach = Dot(self.velocity - otherBody->velocity, c.normal);
    if (approach < 0) {
      // Sized to cancel the closing speed: with two unit masses and approach -4 the impulse is 2,
      // and each velocity changes by 2 before frozen axes are masked.
      float impulse = -approach / (wa + wb);
      self.velocity += c.normal * (impulse * wa);
      otherBody->velocity -= Masked(c.normal * (impulse * wb), otherBody->rigidbody->constraints_, false);
    }
    otherBody->current.position -= Masked(c.normal * (c.depth * (1 - selfShare)), otherBody->rigidbody->constraints_, false);
  } else {
    Vec3 otherVelocity = otherBody ? otherBody->velocity : Vec3{};
    float approach = Dot(self.velocity - otherVelocity, c.normal);
    if (approach < 0) self.velocity -= c.normal * approach;
  }
  self.velocity = Masked(self.velocity, frozen, false);
  Vec3 push = Masked(c.normal * (c.depth * selfShare), frozen, false);
  if (self.dynamic) self.current.position += push;
  // The placed shapes follow the push, so the next contact in this sample is measured from the
  // corrected position.
  for (Shape& s : m.shapes) s = Translated(s, push);
  for (Aabb& box : m.bounds) box = {box.min + push, box.max + push};
}

// Orders every pair by serial, so the same two colliders give the same key whichever side tested
// them. Swapping the sides reverses normal and relative velocity too.
void PhysicsWorld::RecordHit(int proxyA, int proxyB, bool trigger, const Contact& c, Vec3 relativeVelocity) {
  const Proxy& a = proxies_[static_cast<std::size_t>(proxyA)];
  const Proxy& b = proxies_[static_cast<std::size_t>(proxyB)];
  if (a.serial < b.serial) {
    hits_.push_back({a.serial, b.serial, trigger, proxyA, proxyB, c.point, c.normal, relativeVelocity});
  } else {
    hits_.push_back({b.serial, a.serial, trigger, proxyB, proxyA, c.point, -c.normal, -relativeVelocity});
  }
}

void PhysicsWorld::FinishBodies() {
  for (Body& b : bodies_) {
    Rigidbody& rb = *b.rigidbody;
    Pose pose = b.dynamic ? b.current : b.end;
    if (b.dynamic) rb.velocity_ = b.velocity;
    Transform& t = rb.transform();
    if (!SamePose(pose, PoseOf(t))) t.SetPositionAndRotation(pose.position, pose.rotation);
    // Read back from the transform, so the next kinematic sweep starts from the pose it really
    // reports.
    b.previous = PoseOf(t);
  }
}

// --------------------------------------------------------------------------------- touches

namespace {
// A template because UpdateTouches compares a Touch with a Hit in either order. The trigger flag
// is part of the key, so a pair whose collider turns into a trigger ends one touch and starts
// another.
template <class A, class B>
bool KeyLess(const A& a, const B& b) {
  if (a.lo != b.lo) return a.lo < b.lo;
  if (a.hi != b.hi) return a.hi < b.hi;
  return a.trigger < b.trigger;
}
template <class A, class B>
bool KeyEqual(const A& a, const B& b) {
  return a.lo == b.lo && a.hi == b.hi && a.trigger == b.trigger;
}
}  // namespace

PhysicsWorld::Touch PhysicsWorld::MakeTouch(const Hit& h) const {
  const Proxy& a = proxies_[static_cast<std::size_t>(h.proxyA)];
  const Proxy& b = proxies_[static_cast<std::size_t>(h.proxyB)];
  auto bodyOf = [&](const Proxy& p) {
    return Ref<Rigidbody>(p.body >= 0 ? bodies_[static_cast<std::size_t>(p.body)].rigidbody : nullptr);
  };
  return {h.lo, h.hi, h.trigger, a.collider, b.collider, bodyOf(a), bodyOf(b), h.point, h.normal, h.relativeVelocity};
}

void PhysicsWorld::UpdateTouches() {
  // The first hit of a pair in the step is its first contact: keep that one.
  std::stable_sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return KeyLess(a, b); });
  hits_.erase(std::unique(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return KeyEqual(a, b); }),
              hits_.end());
  // Merges two lists sorted by key. Touches 1-2 and 1-5 against hits 1-5 and 2-3 give an exit for
  // 1-2, keep 1-5 and give an enter for 2-3.
  merged_.clear();
  std::size_t i = 0, j = 0;
  while (i < touching_.size() || j < hits_.size()) {
    if (j == hits_.size() || (i < touching_.size() && KeyLess(touching_[i], hits_[j]))) {
      QueueEvents(touching_[i++], false);
    } else if (i == touching_.size() || KeyLess(hits_[j], touching_[i])) {
      merged_.push_back(MakeTouch(hits_[j++]));
      QueueEvents(merged_.back(), true);
    } else {
      // The older touch is kept, so its exit event later carries the point, normal and velocity of
      // the first contact.
      merged_.push_back(std::move(touching_[i++]));
      ++j;
    }
  }
  std::swap(touching_, merged_);
}

void PhysicsWorld::QueueEvents(const Touch& t, bool enter) {
  ContactKind kind = t.trigger ? (enter ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                               : (enter ? ContactKind::CollisionEnter : ContactKind::CollisionExit);
  // One event for each side, with normal and relative velocity reversed in the second, so each
  // collider sees the contact from its own side.
  events_.Push({kind, t.a, t.b, t.bodyA, t.bodyB, t.point, t.normal, t.relativeVelocity});
  events_.Push({kind, t.b, t.a, t.bodyB, t.bodyA, t.point, -t.normal, -t.relativeVelocity});
}

void PhysicsWorld::EndTouchesOf(const Collider& collider) {
  auto ends = [&](const Touch& t) { return t.a == &collider || t.b == &collider; };
  for (const Touch& t : touching_)
    if (ends(t)) QueueEvents(t, false);
  // The rest keep their order, which the merge in UpdateTouches relies on.
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), ends), touching_.end());
}

// ------------------------------------------------------------------------------------ step

void PhysicsWorld::Step(float seconds, std::uint64_t hierarchyVersion) {
  // A zero time would divide by zero in BeginKinematic. Returning here leaves touches and pending
  // one-step inputs as they are.
  if (seconds <= 0) return;
  dt_ = seconds;
  if (membershipDirty_ || hierarchyVersion != seenHierarchy_) RefreshMembership();
  seenHierarchy_ = hierarchyVersion;
  RefreshStatics();
  BeginBodies(seconds);
  FindBodyPairs();
  hits_.clear();
  narrowPhaseTests_ = 0;
  for (Body& b : bodies_) {
    if (b.proxies.empty()) {
      b.current = b.dynamic ? Pose{b.start.position + b.velocity * seconds, b.end.rotation} : b.end;
    } else if (b.dynamic) {
      MoveDynamic(b, seconds);
    } else {
      SweepKinematic(b);
    }
  }
  FinishBodies();
  UpdateTouches();
  // Comes last, when the loops over bodies and touches are done, since a handler may remove
  // colliders and so change these lists.
  events_.Deliver();
}

}  // namespace engine
