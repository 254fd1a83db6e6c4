#include "platform/ui/linux/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

// Fontconfig sets up its configuration once, atomically: should anything else ask for it meanwhile,
// both get the same one.
TFontconfigWarmUp::TFontconfigWarmUp() : thread_([] { FcInit(); }) {}

TFontconfigWarmUp::~TFontconfigWarmUp() {
    thread_.join();
}
