#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app_state/app_state.h"
#include "models/project.h"
#include "platform/progress_job.h"
#include "report_pdf/report_pdf.h"
#include "screens/report_screen/pdf_renderer.h"

namespace kestrova {

// The document the report screen shows, and how far it has come. It is keyed on the report
// version, the status and the page format, and starts afresh when one of them changes: an
// approved job shows its stored PDF exactly as it was approved (in whatever format that
// was), or, when that file is missing or empty, a freshly built one; a draft is built in the
// chosen format, away from the window, with the photos done so far as its progress.
class ReportPreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report screen")
    // "A4" (first) or "A3".
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY formatChanged)
    // True until the document's pages can be drawn (or it failed).
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // Why the document cannot be shown; empty when it can.
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // From 0 to 1: the photos done of the job's photos; 0 while that is not known.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(kestrova::PdfRenderer* pages READ pages CONSTANT)

  public:
    explicit ReportPreview(AppState& state, QObject* parent = nullptr);
    // Stops a build under way and waits for it to let go of the state.
    ~ReportPreview() override;

    // Shows the project's document, unless the one for the same key is shown or on its way.
    void show(const Project& project);
    // Stops a build under way (an approval builds its own); the next show starts afresh.
    void stop();

    QString format() const;
    void setFormat(const QString& format);
    PageFormat pageFormat() const { return format_; }
    bool loading() const { return loading_; }
    QString error() const { return error_; }
    QString progressText() const;
    double progress() const;
    PdfRenderer* pages() { return &renderer_; }
    // The bytes of the document shown; empty until it is there.
    QByteArray bytes() const { return bytes_; }

  signals:
    void formatChanged();
    void stateChanged();
    void progressChanged();
    // The format was changed from the page: the screen shows its project again.
    void formatChosen();

  private:
    struct Key {
        int version = 0;
        ProjectStatus status = ProjectStatus::draft;
        PageFormat format = PageFormat::a4;
        bool operator==(const Key&) const = default;
    };
    // The photos done of the job's photos.
    using BuildProgress = std::pair<int, int>;

    void start(const Project& project);
    void build(Project snapshot, int generation);
    void display(const QByteArray& bytes, int generation);
    void fail(const QString& message, int generation);
    void stopBuild();
    BuildProgress shownProgress() const;

    AppState& state_;
    PageFormat format_ = PageFormat::a4;
    std::optional<Key> key_;
    int generation_ = 0;
    bool loading_ = false;
    // Whether the document is being built (not read from the store).
    bool building_ = false;
    QString error_;
    QByteArray bytes_;
    // The build under way, or the last one.
    std::unique_ptr<ProgressJob<BuildProgress>> job_;
    QFuture<QByteArray> build_;
    PdfRenderer renderer_;
};

}  // namespace kestrova
