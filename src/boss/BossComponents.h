#pragma once
// boss/: the boss fight. The giant boss animal, its health and strikes, the bees and spiders
// that fight beside it and the hive that sends them; winning it wins the level.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerBossComponents(ComponentRegistry& registry);

}  // namespace bl
