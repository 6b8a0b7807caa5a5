#include "export/import_zip.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "export/envelope.h"
#include "export/zip_reader.h"
#include "models/futures.h"
#include "models/ids.h"
#include "models/json_read.h"
#include "store/store.h"

namespace kestrova {
namespace {

const QString kNotAZip = QStringLiteral("That file is not a zip.");
const QString kNoEnvelope =
    QStringLiteral("No project.json in this zip. Is it an export from this app?");
const QString kNotOurs = QStringLiteral("This project.json was not made by this app.");
constexpr char kEnvelopeName[] = "project.json";

// Whether a photo path of the envelope stays inside the envelope's folder.
bool isSafeEntryPath(const QString& path) {
    if (path.isEmpty() || path.startsWith(u'/')) return false;
    for (const QChar c : path)
        if (c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    for (const QStringView segment : QStringView(path).split(u'/'))
        if (segment == u"..") return false;
    return true;
}

// The member when it is an array (or an object); null or missing gives an empty one.
const Json& optionalMember(const Json& object, const char* key, bool array) {
    static const Json emptyArray = Json::array();
    static const Json emptyObject = Json::object();
    const Json& value = jsonread::member(object, key);
    if (value.is_null()) return array ? emptyArray : emptyObject;
    if (array ? !value.is_array() : !value.is_object())
        throw DocumentError(std::string("\"") + key + "\" in project.json is not " +
                            (array ? "an array" : "an object"));
    return value;
}

struct PhotoFile {
    QString fileId;
    std::uint64_t entry = 0;
};

class ImportJob {
  public:
    explicit ImportJob(QString zipPath) : zipPath_(std::move(zipPath)) {}

    // On a worker: everything that is read before anything is written.
    void readEnvelope() {
        QFile file(zipPath_);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                ("Could not read " + zipPath_ + ": " + file.errorString()).toStdString());
        if (file.size() == 0) throw ImportError(kNotAZip);
        file.close();
        try {
            zip_ = std::make_unique<ZipReader>(zipPath_, kMaxImportEntries);
        } catch (const ZipLimitError&) {
            throw ImportError(QStringLiteral("This zip holds more than %1 files, too many for "
                                             "an export from this app.")
                                  .arg(kMaxImportEntries));
        } catch (const ZipReadError&) {
            throw ImportError(kNotAZip);
        }

        std::optional<std::uint64_t> envelope;
        for (std::uint64_t i = 0; i < zip_->count(); ++i) {
            const QByteArray name = zip_->name(i);
            if (name.isEmpty() || name.endsWith('/')) continue;  // folders
            if (!entries_.contains(name)) entries_.insert(name, i);
            if (!envelope && name.mid(name.lastIndexOf('/') + 1) == kEnvelopeName) {
                envelope = i;
                prefix_ = name.chopped(int(sizeof kEnvelopeName) - 1);
            }
        }
        if (!envelope) throw ImportError(kNoEnvelope);

        QByteArray text;
        try {
            text = zip_->read(*envelope, kMaxEnvelopeBytes);
        } catch (const ZipLimitError&) {
            throw ImportError(
                QStringLiteral("The project.json in this zip is larger than %1 MiB, too large "
                               "to import.")
                    .arg(kMaxEnvelopeBytes >> 20));
        } catch (const ZipReadError&) {
            throw ImportError(kNotAZip);
        }
        const Json json = parseJson(std::string_view(text.constData(), text.size()));
        text.clear();
        if (!json.is_object()) throw DocumentError("project.json is not a JSON object");
        const Json& format = jsonread::member(json, "format");
        if (!format.is_string() || format.get_ref<const std::string&>() != kExportFormat)
            throw ImportError(kNotOurs);

        for (const Json& element : optionalMember(json, "templates", true)) {
            if (!element.is_object())
                throw DocumentError("a template in project.json is not an object");
            templates_.push_back(TestTemplate::fromJson(element));
        }
        const Json& project = jsonread::member(json, "project");
        if (!project.is_object())
            throw DocumentError("\"project\" in project.json is not an object");
        project_ = std::make_unique<Project>(Project::fromJson(project));
        for (const auto& [id, path] : optionalMember(json, "photoFiles", false).items()) {
            if (!path.is_null())
                photoFiles_.insert(QString::fromStdString(id), jsonread::plainText(path));
        }
        for (const auto& [id, path] : optionalMember(json, "planFiles", false).items()) {
            if (!path.is_null())
                planFiles_.insert(QString::fromStdString(id), jsonread::plainText(path));
        }
    }

    // On the state's thread: the id of the copy and the file ids of its photos.
    void prepare(AppState& state) {
        const bool copy = state.projectById(project_->id) != nullptr;
        if (copy) {
            project_->id = newId();
            project_->name += QStringLiteral(" (imported)");
        }
        if (!isSafeStoreName("project_" + project_->id)) project_->id = newId();

        QSet<QString> used;
        for (const Project& held : state.projects()) {
            for (const Structure* structure : held.structures())
                for (const Photo& photo : structure->photos)
                    if (photo.fileId) used.insert(*photo.fileId);
            for (const SitePlan& plan : held.sitePlans) used.insert(plan.fileId);
        }
        const auto entryOf = [this](const QHash<QString, QString>& paths,
                                    const QString& id) -> std::optional<std::uint64_t> {
            const auto path = paths.constFind(id);
            if (path == paths.constEnd() || !isSafeEntryPath(*path)) return std::nullopt;
            const auto entry = entries_.constFind(prefix_ + path->toUtf8());
            if (entry == entries_.constEnd()) return std::nullopt;
            return *entry;
        };

        for (Structure* structure : project_->structures()) {
            for (Photo& photo : structure->photos) {
                if (!photo.fileId) continue;
                if (!isSafeStoreName(*photo.fileId)) {
                    photo.fileId.reset();  // no file of the store can have that name
                    continue;
                }
                if (copy || used.contains(*photo.fileId)) photo.fileId = newId();
                used.insert(*photo.fileId);
                if (const auto entry = entryOf(photoFiles_, photo.id))
                    photos_.push_back({*photo.fileId, *entry});
            }
        }
        // A plan's picture comes back like a photo; without one in the zip the plan stays,
        // with its pins, and shows its picture missing.
        for (SitePlan& plan : project_->sitePlans) {
            if (copy || used.contains(plan.fileId) || !isSafeStoreName(plan.fileId))
                plan.fileId = newId();
            used.insert(plan.fileId);
            if (const auto entry = entryOf(planFiles_, plan.id))
                photos_.push_back({plan.fileId, *entry});
        }
        entries_.clear();
        photoFiles_.clear();
        planFiles_.clear();
    }

    // On a worker: one photo at a time, read and handed to the store, which writes it to the
    // disk while the next ones are read; at most a few photos wait for the disk at once, and
    // the memory of one written is read into again. After a failure the store deletes the
    // files written (undo) once their writes are done, since it runs what it is asked in order.
    void writePhotos(Store& store) {
        constexpr std::size_t kWaitingAtMost = 2;
        std::deque<std::pair<QFuture<void>, QByteArray>> writing;
        QByteArray spare;  // the memory of a photo on disk already
        for (const PhotoFile& photo : photos_) {
            QByteArray bytes;
            try {
                bytes = zip_->read(photo.entry, kMaxPhotoBytes, std::move(spare));
            } catch (const ZipLimitError&) {
                throw ImportError(
                    QStringLiteral("A photo in this zip is larger than %1 MiB, too large to "
                                   "import.")
                        .arg(kMaxPhotoBytes >> 20));
            } catch (const ZipReadError&) {
                throw ImportError(kNotAZip);
            }
            written_.append(photo.fileId);
            writing.emplace_back(store.writePhoto(photo.fileId, bytes), std::move(bytes));
            if (writing.size() > kWaitingAtMost) {
                writing.front().first.waitForFinished();
                spare = std::move(writing.front().second);
                writing.pop_front();
            }
        }
        for (auto& [write, bytes] : writing) write.waitForFinished();
        zip_.reset();
    }

    // On the state's thread, once the files are written.
    QFuture<void> addToState(AppState& state) {
        // Drop what the cache remembers of these ids (such as a file found missing before).
        for (const QString& id : written_) state.photoCache().remove(id);
        return state.mergeTemplates(templates_)
            .then(&state,
                  [this, &state] {
                      added_ = project_.get();
                      return state.addProject(std::move(project_));
                  })
            .unwrap();
    }

    Project* added() const { return added_; }

    // After a failure: takes the project out again and deletes the photo files written.
    QFuture<void> undo(AppState& state) {
        if (added_) {
            const QString id = added_->id;
            state.projects().remove(added_);
            added_ = nullptr;
            emit state.changed({StateChange::Kind::projectList, id});
        }
        std::vector<std::function<QFuture<void>()>> steps;
        for (const QString& id : written_) {
            state.photoCache().remove(id);
            steps.push_back([&state, id] {
                return state.store().deletePhoto(id).onFailed([](const std::exception&) {});
            });
        }
        written_.clear();
        return inSequence(&state, std::move(steps));
    }

  private:
    const QString zipPath_;
    std::unique_ptr<ZipReader> zip_;
    QHash<QByteArray, std::uint64_t> entries_;  // the first file entry of each name
    QByteArray prefix_;
    std::vector<TestTemplate> templates_;
    std::unique_ptr<Project> project_;
    QHash<QString, QString> photoFiles_;
    QHash<QString, QString> planFiles_;
    std::vector<PhotoFile> photos_;
    QStringList written_;
    Project* added_ = nullptr;
};

}  // namespace

ImportError::ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}

QFuture<Project*> importZip(AppState& state, const QString& zipPath) {
    auto job = std::make_shared<ImportJob>(zipPath);
    Store* store = &state.store();
    QFuture<Project*> imported =
        readyFuture()
            .then(QtFuture::Launch::Async, [job] { job->readEnvelope(); })
            .then(&state, [job, &state] { job->prepare(state); })
            .then(QtFuture::Launch::Async, [job, store] { job->writePhotos(*store); })
            .then(&state, [job, &state] { return job->addToState(state); })
            .unwrap()
            .then(&state, [job] { return job->added(); });
    return imported
        .then(&state,
              [job, &state](QFuture<Project*> outcome) -> QFuture<Project*> {
                  try {
                      return readyFuture(outcome.result());
                  } catch (...) {
                      const std::exception_ptr error = std::current_exception();
                      return job->undo(state).then(
                          &state, [error]() -> Project* { std::rethrow_exception(error); });
                  }
              })
        .unwrap();
}

}  // namespace kestrova
