// A project document from raw bytes. A document that reads at all reads the same way through
// both readers, and what is written from it reads back as the same project.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_check.h"
#include "models/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    Json json;
    try {
        json = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DocumentError&) {
        return 0;
    }
    bool copiedFailed = false;
    try {
        Project::fromJson(json);
    } catch (const DocumentError&) {
        copiedFailed = true;
    }
    std::optional<Project> project;
    try {
        project.emplace(Project::fromJson(std::move(json)));
    } catch (const DocumentError&) {
    }
    fuzz::check(copiedFailed == !project, "both readers accept or refuse the same document");
    if (!project) return 0;

    const std::string written = projectDocumentText(*project);
    fuzz::check(projectFromDocument(written) == *project, "a written project reads back equal");
    return 0;
}
