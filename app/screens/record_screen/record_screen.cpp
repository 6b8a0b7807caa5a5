/*
 * Creates the record screen's controller for one test entry of a structure and hands it back as a
 * ScreenController.
 */
#include "screens/screens.h"

#include "screens/record_screen/record_controller.h"

namespace kestrova::screens {

std::unique_ptr<ScreenController> record(AppScope& scope, Project& project, Structure& structure,
                                         TestRecord& record) {
    return std::make_unique<RecordController>(scope, project, structure, record);
}

}  // namespace kestrova::screens
