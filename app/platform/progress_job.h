#pragma once

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace kestrova {

// Work on another thread that tells how far it has come and can be asked to stop. The worker
// hands its progress to a reporter from its own thread; while the work runs, the window's
// thread looks a few times a second and tells `progressed` when the progress shown changed.
class ProgressFeed : public QObject {
    Q_OBJECT

  public:
    explicit ProgressFeed(QObject* parent = nullptr);

    // The token the worker checks; `stop` asks it to end.
    std::stop_token stopToken() const { return stop_.get_token(); }
    void stop() { stop_.request_stop(); }

    // Looks at the progress until the work has ended.
    template <typename T>
    void follow(const QFuture<T>& work) {
        ended_ = [work] { return work.isFinished(); };
        timer_.start();
    }
    // Takes in the last progress reported and looks no more.
    void settle();

  signals:
    void progressed();

  protected:
    // Takes the latest progress reported as the one shown: true when it differs.
    virtual bool takeLatest() = 0;

  private:
    void look();

    QTimer timer_;
    std::function<bool()> ended_;
    std::stop_source stop_;
};

template <typename Progress>
class ProgressJob final : public ProgressFeed {
  public:
    using ProgressFeed::ProgressFeed;

    // What the worker calls with its progress, from any thread.
    std::function<void(const Progress&)> reporter() const {
        return [shared = shared_](const Progress& progress) {
            std::lock_guard lock(shared->mutex);
            shared->latest = progress;
        };
    }
    // The progress as last told; none before the worker's first report.
    const std::optional<Progress>& shown() const { return shown_; }

  protected:
    bool takeLatest() override {
        std::optional<Progress> latest;
        {
            std::lock_guard lock(shared_->mutex);
            latest = shared_->latest;
        }
        if (latest == shown_) return false;
        shown_ = std::move(latest);
        return true;
    }

  private:
    struct Shared {
        std::mutex mutex;
        std::optional<Progress> latest;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<Progress> shown_;
};

}  // namespace kestrova
