// The "templates" document from raw bytes, read as start-up reads it: the templates read before
// a failure stay, and the document written from them reads back as the same versions.
#include <cstddef>
#include <cstdint>

#include "app_state/templates_document.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    TemplateVersions held;
    try {
        readTemplatesDocument(std::string_view(reinterpret_cast<const char*>(data), size), held);
    } catch (const DocumentError&) {
    }
    TemplateVersions reread;
    readTemplatesDocument(templatesDocumentText(held), reread);
    fuzz::check(reread.size() == held.size(), "every written version reads back");
    for (std::size_t i = 0; i < held.size(); ++i)
        fuzz::check(*reread[i] == *held[i], "a written version reads back equal");
    return 0;
}
