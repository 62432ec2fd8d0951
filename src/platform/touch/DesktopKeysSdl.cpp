/*
 * Hands out the one shared SDL key source, which callers must not delete.
 */
#include "platform/touch/DesktopKeys.h"

#include "platform/touch/SdlKeySource.h"

namespace Brenso::Touch {

const KeySource* DesktopKeys() { return &SdlKeySource::Instance(); }

} // namespace Brenso::Touch
