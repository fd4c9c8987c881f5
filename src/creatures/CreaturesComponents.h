#pragma once
// Registers the creatures (the animal and boss-fight bots, their health bars, the spawners, the boss fight) with the content registry.

namespace bl {

class ComponentRegistry;

void registerCreaturesComponents(ComponentRegistry& registry);

}  // namespace bl
