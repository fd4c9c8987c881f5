#pragma once
// Registers the herd (allies, recruiting, the hint and the marks) with the content registry.

namespace bl {

class ComponentRegistry;

void registerHerdComponents(ComponentRegistry& registry);

}  // namespace bl
