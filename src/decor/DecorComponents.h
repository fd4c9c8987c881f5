#pragma once
// decor/: how the scene looks around the play, none of it changing the play. The camera that
// follows the bird, sways and fades what hides the bird; the light of day and night; scenery
// set on the ground, switched off far from the bird, hidden in level mode or turned to the
// camera; animals on display playing their idle clips.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerDecorComponents(ComponentRegistry& registry);

}  // namespace bl
