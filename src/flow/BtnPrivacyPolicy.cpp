/*
 * Passes the url from content unchanged to the engine's UrlOpener system.
 */
#include "flow/BtnPrivacyPolicy.h"

#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"

namespace bl {

void BtnPrivacyPolicy::OpenPolicy() { engine().system<UrlOpener>().open(url); }

}  // namespace bl
