/*
 * Passes the address it is given to the engine's UrlOpener system.
 */
#include "flow/OpenBrowser.h"

#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"

namespace bl {

void OpenBrowser::OpenHTML(std::string url) { engine().system<UrlOpener>().open(url); }

}  // namespace bl
