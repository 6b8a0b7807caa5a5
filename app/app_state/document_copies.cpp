/*
 * Reads project documents and tells a job's own document from a copy by comparing the file name
 * with the id inside. It then decides what a copy becomes. readProjectDocument runs first and
 * fills copyBytes only for copies; placeCopy then hashes those bytes through conflictCopyId, so
 * meeting the same copy again yields the same id.
 */
#include "app_state/document_copies.h"

#include <QUuid>

namespace kestrova {
namespace {

const QString kPrefix = QStringLiteral("project_");

// Fixed for good: conflict copy ids made on any machine must agree.
const QUuid kCopyNamespace = QUuid::fromString(u"6f1d4c2a-9b7e-4e53-a8c1-3d2f5e7b9a04");

// True only when the bytes parse to JSON whose "id" is a non-empty string; a parse failure counts
// as no id.
bool namesItsId(const QByteArray& bytes) {
    try {
        const Json json = parseJson(std::string_view(bytes.constData(), bytes.size()));
        const auto it = json.find("id");
        return it != json.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
    } catch (const DocumentError&) {
        return false;
    }
}

}  // namespace

QString projectDocName(const QString& id) {
    return kPrefix + id;
}

ReadProject readProjectDocument(const QString& docName, const QByteArray& bytes) {
    ReadProject read{
        docName, projectFromDocument(std::string_view(bytes.constData(), bytes.size())), {}};
    if (!read.isCopy()) return read;
    // The reader makes up a fresh id for a document without one; its name gives a lasting one.
    if (docName.size() > kPrefix.size() && docName.startsWith(kPrefix) && !namesItsId(bytes)) {
        read.project.id = docName.mid(kPrefix.size());
        return read;
    }
    read.copyBytes = bytes;
    return read;
}

QString conflictCopyId(const QString& docName, const QByteArray& bytes) {
    return QUuid::createUuidV5(kCopyNamespace, (docName + ".json").toUtf8() + '\n' + bytes)
        .toString(QUuid::WithoutBraces);
}

CopyFate placeCopy(ReadProject& copy, const std::function<const Project*(const QString&)>& holder,
                   const std::function<bool(const QString&)>& taken) {
    Project& project = copy.project;
    if (!taken(project.id)) return CopyFate::ownDocument;
    if (const Project* held = holder(project.id); held && *held == project)
        return CopyFate::alreadyKept;
    const QString freshId = conflictCopyId(copy.docName, copy.copyBytes);
    // The conflict copy id being taken already means this very copy was placed before.
    if (taken(freshId)) return CopyFate::alreadyKept;
    project.conflictOf = project.id;
    project.id = freshId;
    project.name += kConflictCopySuffix;
    return CopyFate::conflictCopy;
}

}  // namespace kestrova
