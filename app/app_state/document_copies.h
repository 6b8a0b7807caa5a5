#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "models/project.h"

namespace kestrova {

// A project is stored as "project_" + its id. A project document under another name is a copy:
// made by a file-syncing tool in a clash ("project_<id>.sync-conflict-....json",
// "project_<id>-LAPTOP.json", "project_<id> (... conflicted copy ...).json"), kept by the store
// before it replaced another hand's version ("project_<id>.conflict-....json"), or made by
// hand. Each copy becomes a project of its own, so that no two jobs share one document.

QString projectDocName(const QString& id);

// A project document as read. A document without an id takes the one its name gives.
struct ReadProject {
    QString docName;
    Project project;
    // The document's bytes when it is a copy (they name its conflict copy); empty otherwise.
    QByteArray copyBytes;

    bool isCopy() const { return docName != projectDocName(project.id); }
};

// DocumentError when the bytes are not a project document.
ReadProject readProjectDocument(const QString& docName, const QByteArray& bytes);

// The id of the conflict copy made of a copy: a name-based UUID of the copy's file name and
// content, so that the same copy met twice (on this machine or on another one sharing the
// folder) becomes the same project, and another copy of the same name a different one.
QString conflictCopyId(const QString& docName, const QByteArray& bytes);

inline const QString kConflictCopySuffix = QStringLiteral(" (conflict copy)");

enum class CopyFate {
    // No document holds the copy's id: the copy becomes that project's document.
    ownDocument,
    // Its id is taken: the copy becomes a project of its own, with the conflict copy id,
    // " (conflict copy)" after its name and the id of the job it copies in `conflictOf`.
    conflictCopy,
    // What it would become is held already (the same content under its id, or the conflict
    // copy made of it before): only its file goes.
    alreadyKept,
};

// Decides where a copy goes and gives its project the id and name it is kept under. `holder`
// gives the project held under an id (or null); `taken` tells whether a document of that id
// exists or is about to.
CopyFate placeCopy(ReadProject& copy, const std::function<const Project*(const QString&)>& holder,
                   const std::function<bool(const QString&)>& taken);

}  // namespace kestrova
