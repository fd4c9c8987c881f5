/*
 * Instantiates each listed template on awake; a failed one is logged and skipped.
 */
#include "flow/Init.h"

#include "platform/core/Engine.h"

namespace bl {

void Init::awake() {
    for (const std::string& path : prefs)
        if (!engine().instantiate(path)) engine().log().warning("Init: no template \"" + path + "\"");
}

}  // namespace bl
