// A test template object from raw bytes: what is written from a template that reads at all
// reads back as the same template.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_check.h"
#include "models/test_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    std::optional<TestTemplate> tmpl;
    try {
        tmpl.emplace(TestTemplate::fromJson(
            parseJson(std::string_view(reinterpret_cast<const char*>(data), size))));
    } catch (const DocumentError&) {
        return 0;
    }
    const std::string written = tmpl->toJson().dump();
    fuzz::check(TestTemplate::fromJson(parseJson(written)) == *tmpl,
                "a written template reads back equal");
    return 0;
}
