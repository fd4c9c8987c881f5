#pragma once
// The service packages' classes and interfaces, entered in the lifetime type catalogue. A game
// class that takes part in the registry is added the same way, at start-up, before the first
// lifetime announcement.

namespace bl::LifetimeManagement {
class TypeCatalogue;
void addServiceTypes(TypeCatalogue& catalogue);
}  // namespace bl::LifetimeManagement
