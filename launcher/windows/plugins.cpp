#include "plugins.h"

namespace kestrova {

void RegisterPlugins(kestrova_engine_engine* engine) {
    // The plugins (file dialogs, printing, sharing, URL launching) are implemented in the
    // application code, which attaches each one through the registrar of its name. The
    // launcher's part of registering them is only this lookup of each registrar, in order.
    static constexpr const char* kPlugins[] = {"file_dialogs", "printing", "sharing",
                                               "url_launcher"};
    for (const char* name : kPlugins) kestrova_engine_get_plugin_registrar(engine, name);
}

}  // namespace kestrova
