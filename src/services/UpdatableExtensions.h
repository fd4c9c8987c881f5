#pragma once
// Shorthands to register and unregister an object with the TimeManager, and to call an
// object's OnUpdate where its class keeps the interface operation out of its public surface.

#include "services/TimeManager.h"

namespace bl::TimeManagement::UpdatableExtensions {

inline void EnableUpdates(IUpdatable* o) { TimeManager::AddUpdatable(o); }
inline void DisableUpdates(IUpdatable* o) { TimeManager::RemoveUpdatable(o); }
inline void EnableLateUpdates(ILateUpdatable* o) { TimeManager::AddLateUpdatable(o); }
inline void DisableLateUpdates(ILateUpdatable* o) { TimeManager::RemoveLateUpdatable(o); }
inline void EnableFixedUpdates(IFixedUpdatable* o) { TimeManager::AddFixedUpdatable(o); }
inline void DisableFixedUpdates(IFixedUpdatable* o) { TimeManager::RemoveFixedUpdatable(o); }
inline void OnUpdate(IUpdatable* o) { o->OnUpdate(); }

}  // namespace bl::TimeManagement::UpdatableExtensions
