#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "main/action.h"

namespace kestrova {

class ScreenController;

// Photos on their way into a screen's job: files dropped or pasted (each read and checked on
// the thread pool), a picked photo's bytes, or a pasted picture (checked to be one). They are
// stored one source after another, in the order they came, each through `store` with the
// target it was added for (a form's block, or none). Refused files are named in the screen's
// message; an error of `store` becomes the screen's message and drops what was waiting.
//
// Nothing is taken while `accepting` says no, and what waits is dropped once it does. `stored`
// completes when every photo waiting has been stored: a screen waits for it before it goes or
// deletes what the photos would land in.
class PhotoIntake : public QObject {
    Q_OBJECT

  public:
    using Store = std::function<QFuture<void>(const QByteArray& bytes, const QString& target)>;

    PhotoIntake(ScreenController& screen, Store store, std::function<bool()> accepting);
    ~PhotoIntake() override;

    bool busy() const { return storing_ || !waiting_.empty(); }
    void addFiles(const QStringList& paths, const QString& target = {});
    void addPicked(const QByteArray& bytes, const QString& target = {});
    // The clipboard's files, or else its picture.
    void paste(const QString& target = {});
    QFuture<void> stored();

  signals:
    void busyChanged();

  private:
    struct Source {
        QStringList files;
        QByteArray bytes;
        // Whether the bytes must be a picture (pasted), or are taken as they are (picked).
        bool check = false;
        QString target;
    };

    void enqueue(Source source);
    Action storeFlow();
    Action pastePictureFlow(QString target);
    void done();

    ScreenController& screen_;
    Store store_;
    std::function<bool()> accepting_;
    std::deque<Source> waiting_;
    bool storing_ = false;
    std::vector<std::shared_ptr<QPromise<void>>> storedWaiters_;
};

}  // namespace kestrova
