#pragma once

#include <QByteArray>
#include <vector>

#include "models/project.h"

namespace kestrova {

// A job's document text (projectDocumentText) kept in pieces: the job's own text, cut where
// each structure stands, and each structure's text between the cuts. Kept from one write to
// the next, so that a write after a change to one structure makes only that structure's text
// and the job's own again, however big the rest of the job is. The pieces share their bytes:
// copying them is cheap, and they are joined where the document is written.
class ProjectText {
  public:
    // Every piece made anew.
    void rebuild(const Project& project);
    // Makes again the job's own text and that of `changed`, which must be one of the job's
    // structures and the only one changed since the text was last made; the texts of the
    // others are kept. When the job no longer holds the same structures in the same order as
    // then, or the text was never made, it is all made anew.
    void update(const Project& project, const Structure& changed);
    // Forgets the texts: the next update makes them all.
    void clear();

    // In document order: the job's own text before the first structure, then each structure's
    // text followed by the job's own text up to the next one.
    const std::vector<QByteArray>& pieces() const { return pieces_; }

  private:
    void makeOwnText(const Project& project);

    std::vector<const Structure*> order_;
    // Two pieces for each structure (its text, then the job's own text after it), after the
    // job's own text before the first.
    std::vector<QByteArray> pieces_;
};

}  // namespace kestrova
