#pragma once
// Registers the menu and scene-flow components with the content registry.

namespace bl {

class ComponentRegistry;

void registerMenuComponents(ComponentRegistry& registry);

}  // namespace bl
