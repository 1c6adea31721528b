#pragma once
// Registers the skills' component types (the four tricks, the skill button, the list of locked
// skills) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/skills to `registry`.
void RegisterSkillsComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
