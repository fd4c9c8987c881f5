#pragma once
// flow/: the game's state and its flow. The game manager that every folder reads, the menus,
// the settings screen, the tutorial, loading and switching scenes, and the links out of the
// game.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerFlowComponents(ComponentRegistry& registry);

}  // namespace bl
