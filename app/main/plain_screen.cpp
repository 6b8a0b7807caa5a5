/*
 * Gives a screen a title, recomputed on each refresh from a function chosen when it is made, and
 * notifies QML only when the text differs.
 */
#include "main/plain_screen.h"

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

PlainScreen::PlainScreen(AppScope& scope, std::function<QString()> title, QObject* parent)
    : ScreenController(scope, parent), titleOf_(std::move(title)) {}

std::unique_ptr<PlainScreen> PlainScreen::forProject(AppScope& scope, const Project& project) {
    // The project is captured by reference, so it must outlive the screen.
    return std::make_unique<PlainScreen>(scope, [&project] { return project.titleOrUntitled(); });
}

std::unique_ptr<PlainScreen> PlainScreen::forTemplate(AppScope& scope, const TestTemplate* tmpl) {
    // A template's title is read once here, so later renames are not shown.
    const QString title = tmpl ? tmpl->name : QStringLiteral("Build a new test");
    return std::make_unique<PlainScreen>(scope, [title] { return title; });
}

void PlainScreen::refresh() {
    const QString title = titleOf_();
    if (title == title_) return;
    title_ = title;
    emit titleChanged();
}

}  // namespace kestrova
