#pragma once
// services/: the reusable service packages, which include no game folder: adverts and the
// rewards they pay, the lifetime of services, time management and timers, the canvas camera
// and their small helpers.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerServicesComponents(ComponentRegistry& registry);

}  // namespace bl
