/*
 * Compares a conflict copy with its job, keeps the user's choices, and writes the merge. `refresh`
 * builds a fresh comparison with `compareCopy` and carries over each choice whose item is still
 * the same, as judged by `sameItem`. `choose` and `preferForAll` edit `merge_` and then rebuild
 * the rows through `mergeRows`. `merge` runs `mergeFlow`, which checks the comparison again,
 * closes this screen and the job or copy screens beneath it, and passes a frozen copy of the
 * comparison to `writeWhenGone`. That function waits until every closed screen is destroyed before
 * `writeMerge` applies the merge and moves on to the result.
 */
#include "screens/merge_screen/merge_screen.h"

#include <QPointer>
#include <utility>
#include <vector>

#include "main/app_scope.h"
#include "main/job_screen.h"
#include "models/project.h"
#include "screens/screens.h"

namespace kestrova {
namespace {

// Compares every field that describes the difference, but not the choice. A choice therefore
// survives only when neither side's text nor either timestamp has moved.
bool sameItem(const MergeItem& a, const MergeItem& b) {
    return a.key == b.key && a.presence == b.presence && a.field == b.field &&
           a.originalText == b.originalText && a.copyText == b.copyText &&
           a.originalUpdatedAt == b.originalUpdatedAt && a.copyUpdatedAt == b.copyUpdatedAt;
}

// Writes the merge once the screens that held the job or the copy have gone (their holds go
// with them), then shows the merged job; or, when it fails, the copy again with the reason.
void writeMerge(AppScope* scope, std::shared_ptr<const JobMerge> merge) {
    // The lambdas below capture these copied ids and this name, not the merge itself.
    const QString jobId = merge->original().id;
    const QString copyId = merge->copy().id;
    const QString name = merge->original().titleOrUntitled();
    Navigator* navigator = scope->navigator();
    applyMerge(scope->state(), *merge)
        .then(navigator,
              [scope, jobId, name] {
                  // The job is looked up again after the write. If it no longer exists, only the
                  // message is shown.
                  if (Project* job = scope->state().projectById(jobId))
                      scope->navigator()->push(screens::project(*scope, *job));
                  scope->messages()->show("Copy merged into “" + name + "”.");
              })
        .onFailed(navigator, [scope, copyId](const std::exception& error) {
            // On failure the copy's screen returns if the copy still exists, so the user is back
            // where the merge began.
            if (Project* copy = scope->state().projectById(copyId))
                scope->navigator()->push(screens::project(*scope, *copy));
            scope->messages()->show("Nothing was merged: " + QString::fromUtf8(error.what()));
        });
}

// `left` counts the screens still alive, and each `destroyed` signal counts down. For example,
// this screen plus one copy screen gives 2, and `go` runs once both are gone. Pointers that are
// already null are skipped. If none is alive, the write starts at once. `waiter` is the
// connections' context, and its `deleteLater` drops them after `go` has run.
void writeWhenGone(AppScope* scope, std::shared_ptr<const JobMerge> merge,
                   const std::vector<QPointer<QObject>>& closing) {
    auto* waiter = new QObject(scope->navigator());
    auto left = std::make_shared<int>(0);
    const auto go = [scope, merge, waiter] {
        waiter->deleteLater();
        writeMerge(scope, merge);
    };
    for (const QPointer<QObject>& screen : closing) {
        if (!screen) continue;
        ++*left;
        QObject::connect(screen, &QObject::destroyed, waiter, [left, go] {
            if (--*left == 0) go();
        });
    }
    if (*left == 0) go();
}

}  // namespace

namespace screens {

std::unique_ptr<ScreenController> mergeCopy(AppScope& scope, Project& copy) {
    return std::make_unique<MergeScreen>(scope, copy);
}

}  // namespace screens

MergeScreen::MergeScreen(AppScope& scope, Project& copy, QObject* parent)
    : ScreenController(scope, parent), copyId_(copy.id) {}

MergeScreen::~MergeScreen() = default;

// A `MergeError` from `compareCopy` leaves `fresh` empty, so `merge_` is cleared and `blocked_`
// holds the error text. The previous intro is kept in that case.
void MergeScreen::refresh() {
    std::optional<JobMerge> fresh;
    QString blocked;
    try {
        fresh = compareCopy(state(), copyId_);
    } catch (const MergeError& error) {
        blocked = QString::fromUtf8(error.what());
    }
    if (fresh && merge_) {
        // A choice stays with an item that is still the same.
        const std::vector<MergeItem>& before = merge_->items();
        // For each new item, every old item equal to it passes on its choice. If several old items
        // match, the last one wins.
        for (std::size_t i = 0; i < fresh->items().size(); ++i) {
            const MergeItem& item = fresh->items()[i];
            for (const MergeItem& old : before)
                if (sameItem(item, old)) fresh->choose(i, old.choice);
        }
    }
    if (fresh) {
        // This replaces any text from the catch, which can only be empty when `fresh` exists.
        blocked = mergeBlocker(state(), *fresh);
        intro_ = "What differs between the job “" + fresh->original().titleOrUntitled() +
                 "” and its conflict copy “" + fresh->copy().titleOrUntitled() +
                 "”. What only one of them holds is kept unless you leave it out; for "
                 "what changed on both sides, pick the job's version or the copy's.";
    }
    merge_ = std::move(fresh);
    blocked_ = blocked;
    showRows();
}

void MergeScreen::showRows() {
    rows_.show(merge_ ? mergeRows(state(), *merge_) : std::vector<MergeRow>{});
    emit changed();
}

QString MergeScreen::choicesLeft() const {
    return merge_ ? choicesLeftText(*merge_) : QString();
}

bool MergeScreen::hasChoices() const {
    if (!merge_) return false;
    for (const MergeItem& item : merge_->items())
        if (item.changedOnBoth()) return true;
    return false;
}

bool MergeScreen::canMerge() const {
    return merge_ && blocked_.isEmpty() && merge_->ready() && !merging_;
}

// Maps a row key to its item through `row.item`. Headers (-1), unknown keys and options other than
// 0 or 1 change nothing. `sideOf` turns the option into a side.
void MergeScreen::choose(const QString& key, int option) {
    if (!merge_ || merging_ || (option != 0 && option != 1)) return;
    for (const MergeRow& row : rows_.rows()) {
        if (row.key != key || row.item < 0) continue;
        const auto index = static_cast<std::size_t>(row.item);
        merge_->choose(index, sideOf(merge_->items()[index], option));
        showRows();
        return;
    }
}

// Any text other than "original" or "copy" is ignored, and the rows are left untouched.
void MergeScreen::preferForAll(const QString& side) {
    if (!merge_ || merging_) return;
    if (side == QLatin1String("original"))
        merge_->preferForAll(MergeSide::original);
    else if (side == QLatin1String("copy"))
        merge_->preferForAll(MergeSide::copy);
    else
        return;
    showRows();
}

void MergeScreen::merge() {
    if (merge_ && !merging_) run(mergeFlow(), QStringLiteral("Could not merge: "));
}

Action MergeScreen::mergeFlow() {
    // `merging_` makes `choose`, `preferForAll` and `merge` do nothing, and makes `canMerge`
    // false, while the flow runs.
    merging_ = true;
    emit changed();
    const Busy busy(*this, [this] {
        merging_ = false;
        emit changed();
    });
    // What another hand wrote meanwhile is taken in and compared first.
    co_await state().checkDataFolder();
    flush();
    try {
        if (!merge_) throw MergeError(blocked_.toStdString());
        if (!merge_->ready()) merge_->merged();  // raises what is left to choose
        // The blocker is checked again because the folder check may have changed the job or the
        // copy.
        if (const QString blocker = mergeBlocker(state(), *merge_); !blocker.isEmpty())
            throw MergeError(blocker.toStdString());
    } catch (const MergeError& error) {
        // A check that fails leaves this screen open with the reason as its message.
        showMessage(QString::fromUtf8(error.what()));
        co_return;
    }

    // The job and the copy are written only once no screen holds them: this one and the
    // copy's beneath it go first.
    auto merge = std::make_shared<const JobMerge>(*merge_);
    // The scope and the navigator are taken before `close()`, so that nothing reached through
    // `this` is needed after it.
    AppScope* scope = this->scope();
    Navigator& stack = navigator();
    std::vector<QPointer<QObject>> closing{this};
    close();
    // Walks down the stack, closing each screen that shows the copy or the job. The walk stops at
    // the root, at a screen whose job is gone, at a screen that is not a `JobScreen`, or at a
    // screen for another job.
    while (auto* below = qobject_cast<JobScreen*>(stack.top())) {
        if (below == stack.root() || below->jobGone()) break;
        const QString id = below->project().id;
        if (id != merge->copy().id && id != merge->original().id) break;
        closing.emplace_back(below);
        stack.close(below);
    }
    writeWhenGone(scope, std::move(merge), closing);
}

}  // namespace kestrova
