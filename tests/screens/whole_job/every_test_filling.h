#pragma once

#include <QString>
#include <QStringList>

#include "window_fixture.h"

namespace kestrova::testing {

// What fillEveryBuiltInTest did on the structure, for the checks a caller makes on other
// screens. Tests are named by their template ids.
struct FilledTests {
    // Tests that were not planned on the structure and were added through "Add test", in order.
    QStringList added;
    // Tests whose every entry was marked complete.
    QStringList done;
    // The test marked "Not done" and the reason typed for it.
    QString notDone;
    QString reason;
    QString skipped;
    // The entry marked complete through the question about required items left empty: its test
    // and its label ("Crack 2").
    QString askedTest;
    QString askedEntry;
    // Entries made, and how many of them were marked complete.
    int entries = 0;
    int completeEntries = 0;
    // Photos added to the forms: dropped as files, and chosen with the image picker.
    int photosDropped = 0;
    int photosPicked = 0;

    int photosAdded() const { return photosDropped + photosPicked; }
};

// Fills in every built-in test on one structure through the window, as an inspector does:
// starts on the screen of a structure that has no entries yet (headed by its name) and ends
// back on it. Tests not yet
// planned there are added first with "Add test". Every test gets an entry; the repeatable crack
// check gets two, the second marked complete without its required width through the question
// the screen asks. The concrete scanner is left "Not done" with a reason and the pipe condition
// is skipped, each with an entry begun and not complete; every other entry is marked complete.
// Readings with an outlier the series drops, a table row added on site, and photos both dropped
// as files (written under scratchDir) and chosen with the window's image picker are among the
// answers.
//
// Fails the running test, naming the test and the step, at the first step that does not go as
// an inspector would see it; what was done until then is returned.
FilledTests fillEveryBuiltInTest(ScreenWindow& w, const QString& structure,
                                 const QString& scratchDir);

}  // namespace kestrova::testing
