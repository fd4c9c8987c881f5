#pragma once
// The shop, the skill points, the skin shop, the trade points and the player level, for the
// composition root.

namespace bl {

class ComponentRegistry;

void registerProgressionComponents(ComponentRegistry& registry);

}  // namespace bl
