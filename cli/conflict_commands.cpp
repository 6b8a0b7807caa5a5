// Conflict copies (see app_state/document_copies.h): listing them and merging one back into the
// job it copies.
#include "cli/conflict_commands.h"

#include "app_state/job_merge.h"
#include "models/futures.h"

namespace kestrova::cli {
namespace {

// How the merge names an item: where it lies (the structure, or the job or an area for their
// own fields), the test entry (its label, or the test's name for a test done once) and what
// differs.
QString itemLine(const AppState& state, const MergeItem& item) {
    // An item is placed in its structure by default; job fields become "(job)", and area fields or
    // areas become "(area NAME)".
    QString where = item.structureName;
    if (item.kind == MergeItem::Kind::jobField) where = QStringLiteral("(job)");
    if (item.kind == MergeItem::Kind::areaField || item.kind == MergeItem::Kind::area)
        where = "(area " + item.areaName + ")";
    QString entry = item.label;
    // Without a label, the entry falls back to the test's name from its template, or to the bare
    // template id when that template is not loaded; with neither, it stays empty.
    if (entry.isEmpty() && !item.templateId.isEmpty()) {
        const TestTemplate* tmpl = state.templates().value(item.templateId, nullptr);
        entry = tmpl ? tmpl->name : item.templateId;
    }
    return where + '\t' + entry + '\t' + item.field;
}

}  // namespace

// One line per conflict copy, read from a state opened without the write lock.
int listConflicts(Context& context, const QStringList&) {
    AppState& state = context.open(false);
    for (const ConflictCopy& c : conflictCopies(state))
        context.out << c.copy->id << '\t' << c.copy->conflictOf << '\t' << c.copy->titleOrUntitled()
                    << '\n';
    return 0;
}

int mergeConflict(Context& context, const QStringList& args) {
    QString copyId;
    MergeSide prefer = MergeSide::undecided;
    // Words are read in any order: "--prefer" consumes the next word, and the first word not
    // starting with "-" is the copy id. Anything else is a usage error, such as a second id or an
    // unknown option. For example, "X --prefer copy" gives copyId X and prefers the copy, while a
    // trailing "--prefer" reads an empty side and fails.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--prefer") {
            const QString side = i + 1 < args.size() ? args[++i] : QString();
            if (side == "copy")
                prefer = MergeSide::copy;
            else if (side == "original")
                prefer = MergeSide::original;
            else
                throw UsageError("--prefer takes copy or original");
        } else if (copyId.isEmpty() && !args[i].startsWith("-")) {
            copyId = args[i];
        } else {
            throw UsageError("merge takes COPY_ID and optionally --prefer copy|original");
        }
    }
    if (copyId.isEmpty()) throw UsageError("merge needs the id of a conflict copy");

    // All arguments are checked before the write lock is taken, so a usage error leaves the folder
    // untouched.
    AppState& state = context.open(true);
    try {
        JobMerge merge = compareCopy(state, copyId);
        // A given --prefer settles every item changed on both sides the same way.
        if (prefer != MergeSide::undecided) merge.preferForAll(prefer);
        const auto open = merge.undecided();
        // Nothing is applied while any item is undecided. Each undecided item goes to standard
        // output and the command fails with the count, e.g. "3 items changed on both sides".
        if (!open.empty()) {
            for (const MergeItem* item : open) context.out << itemLine(state, *item) << '\n';
            throw CommandError(
                QString("%1 changed on both sides; nothing was merged: choose with --prefer copy "
                        "or --prefer original")
                    .arg(open.size() == 1 ? QStringLiteral("One item")
                                          : QString::number(open.size()) + " items")
                    .toStdString());
        }
        // The job's id is read before applyMerge runs and is printed only after the merge has
        // finished.
        const QString jobId = merge.original().id;
        await(applyMerge(state, merge));
        context.out << jobId << '\n';
    } catch (const MergeError& e) {
        throw CommandError(e.what());
    }
    return 0;
}

}  // namespace kestrova::cli
