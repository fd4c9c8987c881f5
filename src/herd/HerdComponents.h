#pragma once
// herd/: the bird's herd. Allies that follow and fight beside the bird, neutral animals to
// recruit, the young, the marks over the herd and its hint panel.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerHerdComponents(ComponentRegistry& registry);

}  // namespace bl
