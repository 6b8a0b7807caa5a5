// Fills a data folder with large generated jobs for the whole-process benchmarks.
//   generate-jobs DIR PROJECTS AREAS STRUCTURES_PER_AREA PHOTOS_PER_STRUCTURE PHOTO_BYTES
#include <QCoreApplication>
#include <QTextStream>

#include "models/futures.h"
#include "job_generator.h"
#include "store/store.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name plus six arguments. Any other count prints usage and exits with status 2.
    if (args.size() != 7) {
        QTextStream(stderr) << "usage: generate-jobs DIR PROJECTS AREAS STRUCTURES_PER_AREA "
                               "PHOTOS_PER_STRUCTURE PHOTO_BYTES\n";
        return 2;
    }
    auto store = kestrova::openStoreAt(args[1]);
    const int projects = args[2].toInt();
    kestrova::bench::JobShape shape;
    shape.areas = args[3].toInt();
    shape.structuresPerArea = args[4].toInt();
    shape.photosPerStructure = args[5].toInt();
    // toInt gives 0 for text that is not a number, which yields empty shapes rather than an error.
    const int photoBytes = args[6].toInt();
    // A handful of distinct photos is enough: the store sees each file as its own.
    QList<QByteArray> photos;
    // Six photos, or none if structures get no photos. Sizes grow by a twelfth each: 12000 gives
    // 12000, 13000 and so on up to 17000.
    for (std::uint32_t i = 0; i < 6 && shape.photosPerStructure > 0; ++i)
        photos.append(kestrova::bench::makeSitePhoto(photoBytes + static_cast<int>(i) * photoBytes / 12, i + 1));
    for (int i = 0; i < projects; ++i) {
        // Seeds 1, 2, 3 and so on give each project different answers while keeping a rerun the
        // same.
        shape.seed = static_cast<std::uint32_t>(i + 1);
        const kestrova::Project project = kestrova::bench::generateJob(shape);
        int n = 0;
        for (const kestrova::Structure* s : project.structures())
            for (const kestrova::Photo& p : s->photos)
                if (p.fileId) store->writePhoto(*p.fileId, photos[n++ % photos.size()]);
        const std::string text = kestrova::projectDocumentText(project);
        kestrova::await(store->writeDoc("project_" + project.id, QByteArray::fromStdString(text)));
        QTextStream(stdout) << project.id << '\t' << text.size() << " bytes\n";
    }
    // Waits until the store has finished writing before the process exits.
    kestrova::await(store->whenIdle());
    return 0;
}
