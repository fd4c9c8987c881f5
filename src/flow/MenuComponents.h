#pragma once
// Registers the game state, the menu and the scene-flow components with the content registry.

namespace bl {

class ComponentRegistry;

void registerMenuComponents(ComponentRegistry& registry);

}  // namespace bl
