#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "app_state/job_merge.h"

namespace kestrova {

class AppState;

// One row of the merge screen's list. `kind` says which:
//   "head"  where the items below it lie; `level` is "job", "area", "structure" or "test"
//   "item"  one difference, with its two options
// An item changed on both sides offers the job's version and the copy's; one that only one
// side holds offers to keep it or to leave it out. `chosen` is the option taken: 0 or 1, or -1
// while none is.
struct MergeRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString level MEMBER level)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString place MEMBER place)
    Q_PROPERTY(QString firstText MEMBER firstText)
    Q_PROPERTY(QString firstDetail MEMBER firstDetail)
    Q_PROPERTY(QString secondText MEMBER secondText)
    Q_PROPERTY(QString secondDetail MEMBER secondDetail)
    Q_PROPERTY(int chosen MEMBER chosen)
    Q_PROPERTY(bool changedOnBoth MEMBER changedOnBoth)

  public:
    QString key;
    QString kind;
    QString level;
    QString title;
    QString subtitle;
    // Where an item lies, its headers joined: "Area 1 · P1 · Check for cracking · Crack 1".
    QString place;
    QString firstText;
    QString firstDetail;
    QString secondText;
    QString secondDetail;
    int chosen = -1;
    bool changedOnBoth = false;
    // The item's index in the comparison; -1 for a header.
    int item = -1;
    bool operator==(const MergeRow&) const = default;
};

// The side each option of an item takes: option 0 is the job's version (or keeping what one
// side holds), option 1 the copy's (or leaving it out).
MergeSide sideOf(const MergeItem& item, int option);
int optionOf(const MergeItem& item);

// The rows of a comparison, grouped under headers by job, area, structure and test.
std::vector<MergeRow> mergeRows(const AppState& state, const JobMerge& merge);

// "2 choices left", "1 choice left", or what is left to do when none is.
QString choicesLeftText(const JobMerge& merge);

}  // namespace kestrova
