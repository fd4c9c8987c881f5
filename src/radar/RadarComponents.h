#pragma once
// radar/: the HUD's radar and map. The dial of nearby animals turning with the bird, the marker
// for what the active task asks for, the map's arrow and the markers over their objects.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerRadarComponents(ComponentRegistry& registry);

}  // namespace bl
