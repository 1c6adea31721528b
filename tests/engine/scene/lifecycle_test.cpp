// The lifecycle order of components, activation, and destruction from inside callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call it gets into a shared journal as "<name>.<hook>".
class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    // The entry is written before the callback runs, so it is in the journal even when the
    // callback destroys this very component.
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Optional work for a test to run inside Update; left empty, Update only writes its entry.
  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
  // Not owned. Recorders that share a journal give one list in call order across objects, and
  // OnDestroy still writes to it, so it must outlive them.
  Journal* journal_;
  std::string name_;
};

// Counts its frame steps only.
class FrameCounter : public Component {
 public:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  int updates = 0;
  int fixedUpdates = 0;
};

// Keeps the entries that end with the given hook name, in order. The length check comes first
// because the subtraction is unsigned and would wrap for a shorter entry. It is a plain suffix
// match: "Update" would also pick up "a.FixedUpdate" and "a.LateUpdate".
Journal Only(const Journal& all, const std::string& hook) {
  Journal out;
  for (const auto& e : all)
    if (e.size() >= hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
  return out;
}

TEST(Lifecycle, AdoptedSubtreeIsCreatedWholeBeforeAnyStart) {
  Journal j;  // outlives the engine: destroying the scene still reports
  Engine engine;
  auto root = GameObject::CreateDetached("root");
  root->AddComponent<Recorder>(&j, "a");
  auto child = GameObject::CreateDetached("child");
  child->AddComponent<Recorder>(&j, "b");
  root->transform().children();  // detached trees are built by the prefab loader
  // The raw pointer is taken before the move below empties the unique owner, and is used to check
  // the parent afterwards.
  GameObject* c = child.get();
  engine.scene().Adopt(std::move(root));
  // The root has to be adopted first, since its transform is the parent named here.
  engine.scene().Adopt(std::move(child), &engine.scene().roots()[0]->transform());
  EXPECT_EQ(c->transform().parent(), &engine.scene().roots()[0]->transform());
  // Nothing starts in the call that created it.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  // One tick of 0.02 s holds exactly one fixed step. Each hook runs for both components before the
  // next hook begins, and Start comes before the first FixedUpdate.
  engine.Tick(0.02);
  Journal expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                   "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(j, expected);
}

TEST(Lifecycle, ActivationChangesEnableAndDisableTheSubtree) {
  Journal j;  // outlives the engine: destroying the scene still reports
  Engine engine;
  GameObject* parent = engine.scene().CreateGameObject("parent");
  GameObject* child = engine.scene().CreateGameObject("child", &parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  // Adding a component to an active object already wakes and enables it. Clearing drops those
  // entries, so that only the activation changes are compared.
  j.clear();
  // Switching the parent off disables the child's component but leaves the child's own flag on,
  // which is why switching the parent on again is enough to enable it.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  child->SetActive(false);
  child->SetActive(false);  // no change, no call
  EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationOnly) {
  Journal j;  // outlives the engine: destroying the scene still reports
  Engine engine;
  auto detached = GameObject::CreateDetached("late");
  // Switched off before the component is added and before adoption, so neither step may wake it,
  // and the tick below must not either.
  detached->SetActive(false);
  detached->AddComponent<Recorder>(&j, "l");
  GameObject* o = engine.scene().Adopt(std::move(detached));
  engine.Tick(0.02);
  EXPECT_TRUE(j.empty());
  // Awake and OnEnable run inside this call; no further tick is needed.
  o->SetActive(true);
  EXPECT_EQ(j, (Journal{"l.Awake", "l.OnEnable"}));
}

// Finds the FrameCounters below it when it wakes, as a screen finds its buttons.
class ChildFinder : public Component {
 public:
  // The lookup skips inactive objects, so the count tells how much of the subtree was already
  // active at the moment of Awake.
  void Awake() override { found = static_cast<int>(gameObject().GetComponentsInChildren<FrameCounter>().size()); }
  // Stays at -1 if Awake never ran, which differs from waking and finding nothing.
  int found = -1;
};

TEST(Lifecycle, AnAwakeOnActivationSeesItsWholeSubtreeActive) {
  Engine engine;
  GameObject* panel = engine.scene().CreateGameObject("panel");
  panel->SetActive(false);
  GameObject* row = engine.scene().CreateGameObject("row", &panel->transform());
  row->AddComponent<FrameCounter>();
  engine.scene().CreateGameObject("cell", &row->transform())->AddComponent<FrameCounter>();
  engine.scene().CreateGameObject("hidden", &row->transform())->SetActive(false);
  auto* finder = panel->AddComponent<ChildFinder>();
  // The counters sit on row and cell, so 2 is expected. If the panel woke before its children were
  // marked active, the count would be 0.
  panel->SetActive(true);
  EXPECT_EQ(finder->found, 2);
  // Activating an ancestor does not override an object's own inactive flag.
  EXPECT_FALSE(engine.scene().Find("panel/row/hidden")->activeInHierarchy());
}

TEST(Lifecycle, NoStepsWhileInactiveOrDisabled) {
  Engine engine;
  GameObject* o = engine.scene().CreateGameObject("o");
  auto* counter = o->AddComponent<FrameCounter>();
  engine.Tick(0.02);
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(counter->fixedUpdates, 1);
  o->SetActive(false);
  engine.Tick(0.02);
  engine.Tick(0.02);
  // Disabled while the object is still inactive, so that activating the object next must not bring
  // the steps back: both switches have to be on.
  counter->SetEnabled(false);
  o->SetActive(true);
  engine.Tick(0.02);
  // Three ticks have passed since the first check, two with the object inactive and one with the
  // component disabled, and none was counted.
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(counter->fixedUpdates, 1);
  counter->SetEnabled(true);
  engine.Tick(0.02);
  EXPECT_EQ(counter->updates, 2);
}

TEST(Lifecycle, DeferredDestroyRunsAtTheEndOfTheFrame) {
  Journal j;  // outlives the engine: destroying the scene still reports
  Engine engine;
  GameObject* parent = engine.scene().CreateGameObject("p");
  parent->AddComponent<Recorder>(&j, "p");
  GameObject* child = engine.scene().CreateGameObject("c", &parent->transform());
  auto* rec = child->AddComponent<Recorder>(&j, "c");
  Ref<Recorder> handle(rec);
  Ref<GameObject> parentRef(parent);
  engine.Tick(0.02);
  // Leaves only the second frame in the journal, the one in which the destruction is asked for.
  j.clear();
  // The child asks for its own parent's destruction in the middle of Update, so both objects are
  // queued while the frame is still running.
  rec->onUpdate = [&] { engine.scene().Destroy(parent); };
  engine.Tick(0.02);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(engine.scene().roots().empty());
  // The frame finishes for everyone; then disables, then destroys children before parents.
  Journal tail(j.end() - 4, j.end());
  // Both components still get LateUpdate, though the request came earlier in the same frame.
  EXPECT_EQ(Only(j, "LateUpdate").size(), 2u);
  EXPECT_EQ(tail, (Journal{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST(Lifecycle, DestroyImmediateInsideAStepIsSafe) {
  // Every component destroys the next object during Update; the step must skip the dead.
  Engine engine;
  std::vector<GameObject*> objects;
  std::vector<FrameCounter*> counters;
  for (int i = 0; i < 10; ++i) {
    objects.push_back(engine.scene().CreateGameObject(std::string("o").append(std::to_string(i))));
    counters.push_back(objects.back()->AddComponent<FrameCounter>());
  }
  Journal j;
  // The killer shares object 0 with the first counter; objects 1 to 9 are its victims.
  auto* killer = objects[0]->AddComponent<Recorder>(&j, "k");
  engine.Tick(0.02);
  // The nine other objects go at once, not at the end of the frame, so the running step meets
  // entries that died under it. The killer removes itself last, from inside its own Update.
  killer->onUpdate = [&] {
    for (int i = 1; i < 10; ++i) engine.scene().DestroyImmediate(objects[static_cast<size_t>(i)]);
    engine.scene().DestroyImmediate(killer);
  };
  engine.Tick(0.02);
  // Passing a component destroys that component alone, so object 0 stays in the scene.
  EXPECT_EQ(engine.scene().roots().size(), 1u);
  EXPECT_EQ(Only(j, "OnDestroy"), (Journal{"k.OnDestroy"}));
  engine.Tick(0.02);
  // Object 0 was stepped in all three ticks, the one with the destruction included. Only
  // counters[0] may be read here, because the other pointers in the list refer to destroyed
  // components.
  EXPECT_EQ(counters[0]->updates, 3);
}

TEST(Lifecycle, HandlesReadEmptyAfterDestroy) {
  Engine engine;
  GameObject* o = engine.scene().CreateGameObject("o");
  Ref<FrameCounter> c(o->AddComponent<FrameCounter>());
  Ref<GameObject> obj(o);
  // A handle to the base type, made from the derived one, must go empty together with it.
  Ref<Component> base = c;
  // Only the component is destroyed, so the handle to its object stays set.
  engine.scene().DestroyImmediate(c.Get());
  EXPECT_FALSE(c);
  EXPECT_FALSE(base);
  EXPECT_TRUE(obj);
  EXPECT_EQ(o->GetComponent<FrameCounter>(), nullptr);
  engine.scene().Destroy(o);
  engine.scene().Destroy(o);  // twice is fine
  EXPECT_TRUE(obj);           // still there until the end of the frame
  engine.Tick(0.02);
  EXPECT_FALSE(obj);
}

TEST(Lifecycle, DestroyFromOnDestroyAndCreateFromUpdate) {
  Journal j;  // outlives the engine: destroying the scene still reports
  Engine engine;
  GameObject* a = engine.scene().CreateGameObject("a");
  GameObject* b = engine.scene().CreateGameObject("b");
  b->AddComponent<Recorder>(&j, "b");
  // Queues another object's destruction from inside its own OnDestroy. Both pointers must be set
  // before the object goes, since they are used without a check.
  struct Chain : Component {
    Scene* scene = nullptr;
    GameObject* next = nullptr;
    void OnDestroy() override { scene->Destroy(next); }
  };
  auto* chain = a->AddComponent<Chain>();
  chain->scene = &engine.scene();
  chain->next = b;
  auto* spawner = engine.scene().CreateGameObject("spawner")->AddComponent<Recorder>(&j, "s");
  int spawned = 0;
  spawner->onUpdate = [&] {
    // The post-increment lets only the first Update create an object; later frames just count on.
    // The lambda refers to locals of the test, which must live as long as the spawner is stepped.
    if (spawned++ == 0) engine.scene().CreateGameObject("new")->AddComponent<Recorder>(&j, "n");
  };
  engine.Tick(0.02);
  // The chain is a's OnDestroy at the end of the next tick, which queues b while the queue is
  // already being worked off.
  engine.scene().Destroy(a);
  engine.Tick(0.02);
  EXPECT_EQ(engine.scene().Find("a"), nullptr);
  EXPECT_EQ(engine.scene().Find("b"), nullptr);  // queued from OnDestroy, flushed the same frame
  ASSERT_NE(engine.scene().Find("new"), nullptr);
  // The new object starts the frame after it was created, then steps.
  Journal n;
  // Keeps the entries that begin with "n."; searching backwards from position 0 can match only at
  // the very start.
  for (const auto& e : j)
    if (e.rfind("n.", 0) == 0) n.push_back(e);
  // The object was created during Update of the first tick, yet its single set of steps comes from
  // the second. A LateUpdate in its first frame would show up here as an extra entry.
  EXPECT_EQ(n, (Journal{"n.Awake", "n.OnEnable", "n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST(Lifecycle, PersistentRootsSurviveUnload) {
  Engine engine;
  GameObject* keep = engine.scene().CreateGameObject("keep");
  GameObject* child = engine.scene().CreateGameObject("child", &keep->transform());
  engine.scene().CreateGameObject("level");
  // The child is taken out from under keep, so it counts as a root of its own afterwards. Unload
  // then removes only "level", leaving two roots.
  engine.scene().DontDestroyOnLoad(child);  // a child becomes a root first
  engine.scene().DontDestroyOnLoad(keep);
  engine.scene().Unload();
  ASSERT_EQ(engine.scene().roots().size(), 2u);
  // Comparing pointers shows that the same objects survive, not new ones under the old names.
  EXPECT_EQ(engine.scene().Find("keep"), keep);
  EXPECT_EQ(engine.scene().Find("child"), child);
}

TEST(Lifecycle, ApplicationHooksReachEnabledComponents) {
  Engine engine;
  struct Hooks : Component {
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
  };
  auto* on = engine.scene().CreateGameObject("on")->AddComponent<Hooks>();
  auto* off = engine.scene().CreateGameObject("off")->AddComponent<Hooks>();
  // Only the component is disabled; its object stays active, and that alone must keep the hooks
  // away.
  off->SetEnabled(false);
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.SetFocused(false);
  engine.Quit();
  // Each change gives one call, in the order made, with the flag telling pause from resume and
  // focus from blur.
  EXPECT_EQ(on->calls, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
  EXPECT_TRUE(off->calls.empty());
}

}  // namespace
}  // namespace engine
