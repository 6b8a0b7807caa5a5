#pragma once

#include "kestrova_engine.h"

namespace kestrova {

// Attaches the native plugins the application code calls, in a fixed order.
void RegisterPlugins(kestrova_engine_engine* engine);

}  // namespace kestrova
