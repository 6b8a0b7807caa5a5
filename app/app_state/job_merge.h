#pragma once

#include <QFuture>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "models/datetime.h"
#include "models/json.h"
#include "models/project.h"

// Bringing a conflict copy back into the job it copies (see document_copies.h): what differs
// between the two, the user's choice for each difference, and the merged job.
//
// Records are matched by id: areas, structures (across the whole job, so that one moved to
// another area is still the same), test entries and photos; plan entries by template id.
// Something present on one side only is kept from that side unless the user drops it. Something
// present on both sides with other contents has changed on both: the user picks the job's or the
// copy's version, nothing being preselected; a test entry's `updatedAt` is shown to help, never
// used to decide. Photos go with what holds them, so the photos of both sides end in the merged
// job; their files are shared in the photos folder.
namespace kestrova {

class AppState;

// Why a merge cannot be made or written; the message is shown to the user as it stands.
class MergeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Which side's version the merged job takes: the job's (original) or the copy's.
enum class MergeSide { undecided, original, copy };

// One difference between a conflict copy and its job.
struct MergeItem {
    enum class Kind {
        jobField,        // a field of the job, such as its client or notes
        areaField,       // a field of an area both hold
        structureField,  // a field of a structure both hold; "area" when it lies in another one
        area,            // an area with its structures
        structure,       // a structure with its plan, test entries and photos
        planEntry,       // a structure's planned test
        record,          // a test entry with its photos
        photo,           // a photo of a structure
    };
    enum class Presence { originalOnly, copyOnly, both };

    Kind kind = Kind::jobField;
    Presence presence = Presence::both;
    // Names the item within its comparison.
    QString key;
    // Where it lies, as shown: the area's name, and the structure's name (its type when
    // unnamed); empty above that level.
    QString areaName;
    QString structureName;
    // The test: the template id of a plan entry, a test entry or the test entry a photo
    // belongs to, and that entry's label ("Crack 2"; empty for a test done once).
    QString templateId;
    QString label;
    // What differs: a field's key; the differing parts of a test entry (answers by block id,
    // then other keys such as "complete"); a photo's caption.
    QString field;
    // Each side's value as text (a field's value; empty where the side has none).
    QString originalText;
    QString copyText;
    // A test entry's last change on each side.
    std::optional<DateTime> originalUpdatedAt;
    std::optional<DateTime> copyUpdatedAt;
    // The side taken. One-sided items start with the side that has them (taking the other
    // drops them); items changed on both start undecided.
    MergeSide choice = MergeSide::undecided;

    bool changedOnBoth() const { return presence == Presence::both; }
};

// A conflict copy compared with its job, and the choices made. Holds its own copies of both,
// so that nothing changes until applyMerge writes the merged job.
class JobMerge {
  public:
    // MergeError when the copy does not copy this job.
    JobMerge(const Project& original, const Project& copy);

    const Project& original() const { return original_; }
    const Project& copy() const { return copy_; }
    const std::vector<MergeItem>& items() const { return items_; }

    // Sets the side taken for an item (std::out_of_range for a bad index).
    void choose(std::size_t index, MergeSide side);
    // Takes that side for every item changed on both sides.
    void preferForAll(MergeSide side);
    // The items changed on both sides that have no choice yet.
    std::vector<const MergeItem*> undecided() const;
    bool ready() const { return undecided().empty(); }

    // The job as merged by the choices: the job's id and creation time, the job's order with
    // what only the copy holds after it. MergeError while an item is undecided.
    Project merged() const;

  private:
    void compare();

    Project original_;
    Project copy_;
    // Their documents, the copy's name without " (conflict copy)".
    Json a_;
    Json b_;
    std::vector<MergeItem> items_;
};

// A conflict copy held by the state and the job it copies (null when that job is gone).
struct ConflictCopy {
    const Project* copy = nullptr;
    const Project* original = nullptr;
};

// Every conflict copy that knows the job it copies, in the state's order.
std::vector<ConflictCopy> conflictCopies(const AppState& state);

// Compares the conflict copy with this id with its job. MergeError when there is no such copy
// or its job is gone.
JobMerge compareCopy(const AppState& state, const QString& copyId);

// Why the merge could not be written now, in applyMerge's words, as far as the state alone
// tells: the job or the copy gone, the job approved, or either changed since compared. Empty
// when none of these stands in the way; the data folder and the screens' holds are not looked at.
QString mergeBlocker(const AppState& state, const JobMerge& merge);

// Writes the merged job over the job's document, takes it into the state (listeners told) and
// then deletes the copy, with any photo file that only a dropped part showed. First looks at the
// data folder for changes made by another hand; fails with MergeError and changes nothing when
// an item is undecided, the job is approved, a screen holds the job or the copy, or either is no
// longer what was compared (changed here or on disk meanwhile). A version of either document
// that another hand writes while the merge is written is kept as a conflict copy by the store.
QFuture<void> applyMerge(AppState& state, const JobMerge& merge);

}  // namespace kestrova
