#pragma once
// progression/: what the bird earns and spends. Coins, experience and the player level, the
// shop, the skill points, the skins and the trade points.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerProgressionComponents(ComponentRegistry& registry);

}  // namespace bl
