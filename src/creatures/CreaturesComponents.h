#pragma once
// Registers the creatures (the animal bots and their core, their health bars, the spawners) with the content registry.

namespace bl {

class ComponentRegistry;

void registerCreaturesComponents(ComponentRegistry& registry);

}  // namespace bl
