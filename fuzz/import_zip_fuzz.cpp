// An export zip from raw bytes, opened into an empty data folder. The import fails with its
// own errors or adds one project whose document reads back as the project held; it writes
// nothing outside the data folder, and a failed import leaves no file behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "export/import_zip.h"
#include "fuzz_check.h"

namespace {

// Lists every entry of the folder, hidden ones included, without "." and "..", sorted by name, so
// the checks below can compare against an exact literal list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Made once and static, so the application object outlives every input the fuzzer runs; argc
    // is passed by reference because QCoreApplication keeps using it.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    // Each input gets its own temporary folder, removed when dir goes out of scope, so no input
    // sees files left by an earlier one.
    QTemporaryDir dir;
    fuzz::check(dir.isValid(), "a temporary folder can be made");
    const QString zipPath = dir.filePath("job.zip");
    {
        QFile zip(zipPath);
        fuzz::check(zip.open(QIODevice::WriteOnly) && zip.write(reinterpret_cast<const char*>(data),
                                                                qint64(size)) == qint64(size),
                    "the input can be written to a file");
    }
    const QString root = dir.filePath("Quorvel");
    // The data root is a folder that does not exist yet inside dir, so the import always starts
    // from an empty data folder.
    auto store = std::make_shared<FileStore>(root);
    auto state = AppState::load(store, {});

    Project* project = nullptr;
    // Only ImportError and DocumentError count as an expected refusal; any other exception leaves
    // this function, and libFuzzer reports it as a crash.
    try {
        project = await(importZip(*state, zipPath));
    } catch (const ImportError&) {
    } catch (const DocumentError&) {
    }
    // Waits for the store's outstanding work before the folders are listed, so a write the import
    // started cannot land after the checks.
    await(store->whenIdle());

    // Because entries() sorts by name, this equality also proves that nothing else exists beside
    // these two entries.
    fuzz::check(entries(dir.path()) == QStringList({"Quorvel", "job.zip"}),
                "nothing is written beside the data folder");
    fuzz::check(entries(root) == QStringList({"data", "photos"}),
                "nothing is written beside data and photos");
    const QStringList docs = entries(root + "/data");
    const QStringList photos = entries(root + "/photos");
    if (!project) {
        fuzz::check(state->projects().empty(), "a failed import adds no project");
        fuzz::check(docs.isEmpty() && photos.isEmpty(), "a failed import leaves no file");
        return 0;
    }
    // The address comparison proves the returned pointer refers to the project held in the state,
    // not to a separate copy.
    fuzz::check(state->projects().size() == 1 && &state->projects()[0] == project,
                "the imported project is held");
    const auto document = await(store->readDoc("project_" + project->id));
    fuzz::check(document && projectFromDocument(document->toStdString()) == *project,
                "the stored document reads back as the project held");
    // Photo files are named after the photo's fileId plus ".jpg"; a photo without a fileId adds no
    // name, and a photo whose file is missing is not checked.
    QStringList fileIds;
    for (const Structure* structure : project->structures())
        for (const Photo& photo : structure->photos)
            if (photo.fileId) fileIds.append(*photo.fileId + ".jpg");
    for (const QString& file : photos)
        fuzz::check(fileIds.contains(file), "every photo file written belongs to a photo");
    return 0;
}
