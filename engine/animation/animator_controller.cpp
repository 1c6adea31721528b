/*
 * Turns the JSON description of a state machine into an AnimatorController in which conditions,
 * transitions and speed parameters refer to their targets by vector index. Node values carry a
 * JSON element and its position down through the Read functions, which validate the input and fill
 * one controller passed by reference. Parameters must be read first, then states, then the default
 * state and the transitions, because each later part looks up names the earlier ones stored. The
 * first fault throws ParseError, which unwinds to FromJson and becomes one log line and a null
 * result. The lookups at the end serve the parser as well as outside callers.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; FromJson turns it into one log line.
struct ParseError {
  std::string pointer;
  std::string message;
};

// A JSON node together with its pointer, so every fault can say where it is.
struct Node {
  // Held by reference, so the parsed document must outlive its nodes; FromJson's argument does,
  // since no Node is kept in the controller.
  const Json& json;
  std::string pointer;

  // The root has an empty pointer, shown as "/"; deeper nodes read like
  // "/states/0/clip/tracks/0/keys/1/time".
  [[noreturn]] void Fail(const std::string& message) const { throw ParseError{pointer.empty() ? "/" : pointer, message}; }
  // Uses at(), which throws the JSON library's own exception on a missing key, and FromJson does
  // not catch that type. Call it only after Has or Required has confirmed the key.
  Node operator[](std::string_view key) const {
    return {json.at(std::string(key)), pointer + "/" + std::string(key)};
  }
  Node operator[](size_t index) const { return {json.at(index), pointer + "/" + std::to_string(index)}; }
  // Also false when the node is not an object, so Optional then yields its fallback; the readers
  // call Object() first to report the wrong type instead.
  bool Has(std::string_view key) const { return json.is_object() && json.contains(std::string(key)); }

  // Returns the node's JSON so that a reader can chain get() behind the check; Fail throws, so the
  // conversion never runs on the wrong type.
  const Json& Expect(bool ok, const char* what) const {
    if (!ok) Fail(std::string("expected ") + what);
    return json;
  }
  std::string String() const { return Expect(json.is_string(), "a string").get<std::string>(); }
  float Number() const { return Expect(json.is_number(), "a number").get<float>(); }
  // Tests how the number is written, not its value: 1 is accepted, while 1.0 is parsed as floating
  // point and rejected.
  int Integer() const { return Expect(json.is_number_integer(), "a whole number").get<int>(); }
  bool Boolean() const { return Expect(json.is_boolean(), "true or false").get<bool>(); }
  void Array() const { Expect(json.is_array(), "an array"); }
  void Object() const { Expect(json.is_object(), "an object"); }
  Vec3 Vector() const {
    if (!json.is_array() || json.size() != 3 || !std::all_of(json.begin(), json.end(), [](const Json& v) { return v.is_number(); }))
      Fail("expected [x, y, z]");
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
  }
  Node Required(std::string_view key) const {
    if (!Has(key)) Fail("missing \"" + std::string(key) + "\"");
    return (*this)[key];
  }
  // The fallback covers only an absent key. A key that is present with null or a wrong type still
  // goes to `read` and fails there. T is deduced from the fallback, so its type must be the one
  // wanted.
  template <class T, class Read>
  T Optional(std::string_view key, T fallback, Read read) const {
    return Has(key) ? read((*this)[key]) : fallback;
  }
};

// Matches the exact, case-sensitive spelling against a table whose size is deduced from the array.
// On a miss it lists the table's names, so an entry added there shows up in the error text without
// further work.
template <class E, size_t N>
E ReadName(const Node& node, const std::pair<const char*, E> (&names)[N]) {
  std::string text = node.String();
  for (const auto& [name, value] : names)
    if (text == name) return value;
  std::string known;
  for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
  node.Fail("unknown value \"" + text + "\" (one of: " + known + ")");
}

constexpr std::pair<const char*, AnimatorParameterType> kParameterTypes[] = {
    {"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}};
constexpr std::pair<const char*, AnimatedProperty> kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition}, {"localRotation", AnimatedProperty::LocalRotation},
    {"localScale", AnimatedProperty::LocalScale}};
constexpr std::pair<const char*, ConditionMode> kModes[] = {
    {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less},       {"Equals", ConditionMode::Equals}, {"NotEquals", ConditionMode::NotEquals}};

AnimatorValue ReadDefault(const Node& p, AnimatorParameterType type) {
  AnimatorValue v;
  // Without a default the value stays at zero and false in every member.
  if (!p.Has("default")) return v;
  Node d = p["default"];
  switch (type) {
    case AnimatorParameterType::Float: v.f = d.Number(); break;
    case AnimatorParameterType::Int: v.i = d.Integer(); break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: v.b = d.Boolean(); break;
  }
  return v;
}

void ReadParameters(const Node& root, AnimatorController& c) {
  if (!root.Has("parameters")) return;
  Node list = root["parameters"];
  list.Array();
  for (size_t i = 0; i < list.json.size(); ++i) {
    Node p = list[i];
    p.Object();
    AnimatorParameter param;
    param.name = p.Required("name").String();
    param.hash = AnimatorHash(param.name);
    param.type = ReadName(p.Required("type"), kParameterTypes);
    param.defaultValue = ReadDefault(p, param.type);
    // Checked before the push, so the lookup sees only earlier entries. Uniqueness is by hash,
    // which gives FindParameter a single possible answer for a given id.
    if (c.FindParameter(param.hash) >= 0) p["name"].Fail("parameter \"" + param.name + "\" declared twice");
    c.parameters.push_back(std::move(param));
  }
}

std::vector<Keyframe> ReadKeys(const Node& keys) {
  keys.Array();
  if (keys.json.empty()) keys.Fail("a track needs at least one key");
  std::vector<Keyframe> out;
  for (size_t i = 0; i < keys.json.size(); ++i) {
    Node k = keys[i];
    k.Object();
    Keyframe key{k.Required("time").Number(), k.Required("value").Vector()};
    // Only a step backwards is refused, so two keys may share a time: 0, 0.5, 0.5 passes, while 0,
    // 0.5, 0.4 fails at the third key.
    if (!out.empty() && key.time < out.back().time) k["time"].Fail("keys must be in time order");
    out.push_back(key);
  }
  return out;
}

AnimationClip ReadClip(const Node& clipNode) {
  clipNode.Object();
  AnimationClip clip;
  clip.loop = clipNode.Optional("loop", false, [](const Node& n) { return n.Boolean(); });
  if (clipNode.Has("tracks")) {
    Node tracks = clipNode["tracks"];
    tracks.Array();
    for (size_t i = 0; i < tracks.json.size(); ++i) {
      Node t = tracks[i];
      t.Object();
      AnimationTrack track;
      // The fallback is a std::string rather than a literal so that T becomes std::string,
      // matching what the reader returns.
      track.path = t.Optional("path", std::string(), [](const Node& n) { return n.String(); });
      track.property = ReadName(t.Required("property"), kProperties);
      track.keys = ReadKeys(t.Required("keys"));
      // ReadKeys rejects an empty list and enforces time order, so back() exists and is the
      // track's latest key. Tracks ending at 0.5 and 0.8 make the clip last at least 0.8.
      clip.length = std::max(clip.length, track.keys.back().time);
      clip.tracks.push_back(std::move(track));
    }
  }
  // Read after the tracks because it replaces the computed length, even with a shorter one.
  if (clipNode.Has("length")) {
    clip.length = clipNode["length"].Number();
    if (clip.length < 0) clipNode["length"].Fail("length must not be negative");
  }
  return clip;
}

// Finds the index of the track's (path, property) pair, appending it when new. Repeated calls for
// the same pair return the same index, which lets ReadStates call it once to collect and again to
// look up.
int BindingIndex(AnimatorController& c, const AnimationTrack& track) {
  for (size_t i = 0; i < c.bindings.size(); ++i)
    if (c.bindings[i].path == track.path && c.bindings[i].property == track.property) return static_cast<int>(i);
  c.bindings.push_back({track.path, track.property});
  return static_cast<int>(c.bindings.size() - 1);
}

int FloatParameter(const Node& n, const AnimatorController& c) {
  std::string name = n.String();
  int index = c.FindParameter(AnimatorHash(name));
  // The index test comes first, so -1 never reaches the vector access.
  if (index < 0 || c.parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float)
    n.Fail("\"" + name + "\" is not a Float parameter");
  return index;
}

void ReadStates(const Node& root, AnimatorController& c) {
  Node list = root.Required("states");
  list.Array();
  if (list.json.empty()) list.Fail("a controller needs at least one state");
  for (size_t i = 0; i < list.json.size(); ++i) {
    Node s = list[i];
    s.Object();
    AnimatorState state;
    state.name = s.Required("name").String();
    state.hash = AnimatorHash(state.name);
    // ReadTransition treats this name as the wildcard source before looking at states, so a state
    // called that could never be named in "from".
    if (state.name == "Any") s["name"].Fail("\"Any\" is reserved for transitions from any state");
    if (c.FindState(state.name) >= 0) s["name"].Fail("state \"" + state.name + "\" declared twice");
    if (s.Has("clip")) state.clip = ReadClip(s["clip"]);
    state.speed = s.Optional("speed", 1.0f, [](const Node& n) { return n.Number(); });
    state.speedParameter = s.Optional("speedParameter", -1, [&c](const Node& n) { return FloatParameter(n, c); });
    c.states.push_back(std::move(state));
  }
  // Bindings are known only once every clip is read.
  for (AnimatorState& state : c.states)
    for (const AnimationTrack& track : state.clip.tracks) BindingIndex(c, track);
  // Needs the final binding count to size each table. If the first state keys only (Body/Head,
  // localRotation) and the second only (Body, localPosition), the bindings are 0 and 1, and the
  // tables become {0, -1} and {-1, 0}. When one clip has two tracks for the same pair, the later
  // track's index is kept.
  for (AnimatorState& state : c.states) {
    state.trackOfBinding.assign(c.bindings.size(), -1);
    for (size_t t = 0; t < state.clip.tracks.size(); ++t)
      state.trackOfBinding[static_cast<size_t>(BindingIndex(c, state.clip.tracks[t]))] = static_cast<int>(t);
  }
}

int StateIndex(const Node& n, const AnimatorController& c) {
  std::string name = n.String();
  int index = c.FindState(name);
  if (index < 0) n.Fail("no state named \"" + name + "\"");
  return index;
}

// Keeps each mode to the types whose AnimatorValue member Holds reads for it. Equals and NotEquals
// look at the integer member alone, hence no Float there.
bool ModeFitsType(ConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    case ConditionMode::Equals:
    case ConditionMode::NotEquals: return type == AnimatorParameterType::Int;
  }
  return false;
}

AnimatorCondition ReadCondition(const Node& n, const AnimatorController& c) {
  n.Object();
  Node paramNode = n.Required("param");
  std::string name = paramNode.String();
  AnimatorCondition cond;
  // Stored as an index, which stays valid because parameters are complete and are not reordered
  // after this point.
  cond.parameter = c.FindParameter(AnimatorHash(name));
  if (cond.parameter < 0) paramNode.Fail("no parameter named \"" + name + "\"");
  cond.mode = ReadName(n.Required("mode"), kModes);
  if (!ModeFitsType(cond.mode, c.parameters[static_cast<size_t>(cond.parameter)].type))
    n["mode"].Fail("mode does not apply to the type of \"" + name + "\"");
  cond.threshold = n.Optional("threshold", 0.0f, [](const Node& t) { return t.Number(); });
  return cond;
}

AnimatorTransition ReadTransition(const Node& t, const AnimatorController& c) {
  t.Object();
  AnimatorTransition tr;
  Node from = t.Required("from");
  // "Any" is tested before the state lookup, which would otherwise report it as unknown.
  tr.from = from.String() == "Any" ? AnimatorTransition::kAnyState : StateIndex(from, c);
  tr.to = StateIndex(t.Required("to"), c);
  if (t.Has("conditions")) {
    Node conds = t["conditions"];
    conds.Array();
    for (size_t i = 0; i < conds.json.size(); ++i) tr.conditions.push_back(ReadCondition(conds[i], c));
  }
  tr.hasExitTime = t.Optional("hasExitTime", false, [](const Node& n) { return n.Boolean(); });
  tr.exitTime = t.Optional("exitTime", 1.0f, [](const Node& n) { return n.Number(); });
  tr.duration = t.Optional("duration", 0.0f, [](const Node& n) { return n.Number(); });
  if (tr.duration < 0) t["duration"].Fail("duration must not be negative");
  // Giving "exitTime" alone is not enough: without "hasExitTime" set to true and without
  // conditions the transition is refused, since nothing would govern when it starts.
  if (!tr.hasExitTime && tr.conditions.empty()) t.Fail("a transition needs conditions or an exit time");
  return tr;
}

void ReadTransitions(const Node& root, AnimatorController& c) {
  if (!root.Has("transitions")) return;
  Node list = root["transitions"];
  list.Array();
  for (size_t i = 0; i < list.json.size(); ++i) c.transitions.push_back(ReadTransition(list[i], c));
  // Has to be the stable form, because file order decides priority within each group. Sources
  // Ride, Any, Jump, Any end up as both Any entries in their original order, then Ride, then Jump.
  std::stable_partition(c.transitions.begin(), c.transitions.end(),
                        [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
}

}  // namespace

bool AnimatorCondition::Holds(const AnimatorValue& value, AnimatorParameterType type) const {
  // Lets Greater and Less share one comparison for Int and Float. For Bool and Trigger the number
  // is computed but not used by their modes.
  float number = type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f;
  switch (mode) {
    case ConditionMode::If: return value.b;
    case ConditionMode::IfNot: return !value.b;
    // Strict, as is Less: with threshold 3, a value of 3 satisfies neither.
    case ConditionMode::Greater: return number > threshold;
    case ConditionMode::Less: return number < threshold;
    case ConditionMode::Equals: return value.i == static_cast<int>(threshold);
    case ConditionMode::NotEquals: return value.i != static_cast<int>(threshold);
  }
  return false;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 std::string_view sourceName) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::string(sourceName);
  try {
    Node root{json, ""};
    root.Object();
    ReadParameters(root, *controller);
    ReadStates(root, *controller);
    // The fallback 0 is a valid index because ReadStates refuses an empty state list.
    controller->defaultState =
        root.Optional("defaultState", 0, [&](const Node& n) { return StateIndex(n, *controller); });
    ReadTransitions(root, *controller);
  } catch (const ParseError& e) {
    log::Error("animator controller " + std::string(sourceName) + ": " + e.pointer + ": " + e.message);
    // The partly filled controller is dropped here, so a caller gets a complete one or null.
    return nullptr;
  }
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::string& path) {
  // Binary mode avoids newline translation, so the byte position in a parse error matches the file
  // on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("animator controller " + path + ": cannot open the file");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json json;
  try {
    // An empty file opens normally and is reported here, since empty text is not valid JSON.
    json = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    log::Error("animator controller " + path + ": not valid JSON at byte " + std::to_string(e.byte));
    return nullptr;
  }
  return FromJson(json, path);
}

// Linear scan over the parameters; the result also indexes anything kept in the same order as that
// vector.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Compares the names themselves rather than the stored hashes, and is case-sensitive.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
