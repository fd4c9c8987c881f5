#pragma once
// traffic/: the open world's traffic. Cars drive the navigation mesh from waypoint to waypoint
// and slow down in brake zones; the driving levels' cars are driving/'s.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerTrafficComponents(ComponentRegistry& registry);

}  // namespace bl
