#include "screens/screens.h"

#include "main/plain_screen.h"
#include "models/project.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> record(AppScope& scope, Project&, Structure&,
                                         TestRecord& record) {
    return std::make_unique<PlainScreen>(scope, [&record] { return record.label; });
}

}  // namespace kestrova::screens
