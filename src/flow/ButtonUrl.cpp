/*
 * Hands its url as it stands to the engine's UrlOpener system.
 */
#include "flow/ButtonUrl.h"

#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"

namespace bl {

void ButtonUrl::OpenUrlYouTube() { engine().system<UrlOpener>().open(url); }

}  // namespace bl
