/*
 * Polls the worker's progress on a timer until the followed work ends.
 */
#include "platform/progress_job.h"

namespace kestrova {
namespace {

constexpr int kLookMs = 200;

}  // namespace

ProgressFeed::ProgressFeed(QObject* parent) : QObject(parent) {
    timer_.setInterval(kLookMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressFeed::look);
}

void ProgressFeed::look() {
    // End is checked first, so the tick that stops the timer still takes the final report.
    const bool ended = ended_ && ended_();
    if (ended) timer_.stop();
    if (takeLatest()) emit progressed();
}

void ProgressFeed::settle() {
    timer_.stop();
    if (takeLatest()) emit progressed();
}

}  // namespace kestrova
