#pragma once

#include <QString>
#include <memory>

#include "main/screen_controller.h"

namespace kestrova {

class AppScope;
struct Block;
struct Project;
struct SitePlan;
struct Structure;
struct TestRecord;
struct TestTemplate;

// Every screen, made with its inputs. Each gives the screen's controller,
// which the caller shows with ScreenController::open; what a screen hands back when it closes
// is said with it.
namespace screens {

// The screen the program starts on, under every other.
std::unique_ptr<ScreenController> home(AppScope& scope);
std::unique_ptr<ScreenController> project(AppScope& scope, Project& project);
std::unique_ptr<ScreenController> plan(AppScope& scope, Project& project);
std::unique_ptr<ScreenController> structure(AppScope& scope, Project& project,
                                            Structure& structure);
std::unique_ptr<ScreenController> record(AppScope& scope, Project& project, Structure& structure,
                                         TestRecord& record);
std::unique_ptr<ScreenController> summary(AppScope& scope, Project& project);
// One site plan of the job with its pins. With a structure of the job, that structure is
// chosen for placing (or, when it is on the plan already, its pin takes the keyboard).
std::unique_ptr<ScreenController> sitePlan(AppScope& scope, Project& project, SitePlan& plan,
                                           const QString& placeStructureId = {});
std::unique_ptr<ScreenController> report(AppScope& scope, Project& project);
// Builds a new test (no template) or changes one. Closes with the stored template
// (`const TestTemplate*`), or with nothing when left without saving.
std::unique_ptr<ScreenController> templateBuilder(AppScope& scope, const TestTemplate* tmpl);
// Closes with the edited block (`Block`), or with nothing when left without "Done".
std::unique_ptr<ScreenController> blockEditor(AppScope& scope, const Block& block);
// Compares a conflict copy with its job and merges it back; on merging, closes itself and the
// copy's screens and shows the merged job.
std::unique_ptr<ScreenController> mergeCopy(AppScope& scope, Project& copy);

}  // namespace screens
}  // namespace kestrova
