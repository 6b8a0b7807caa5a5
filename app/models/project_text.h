#pragma once

#include <QByteArray>
#include <vector>

#include "models/project.h"

namespace kestrova {

// A job's document text (projectDocumentText) kept in pieces: the job's own text, cut where
// each area stands; each area's own text, cut where each of its structures stands; and each
// structure's text. Kept from one write to the next, so that a write after a change to one
// structure makes only that structure's text and the job's own again, however big the rest
// of the job is. The pieces share their bytes: copying them is cheap, and they are joined
// where the document is written.
class ProjectText {
  public:
    // Every piece made anew.
    void rebuild(const Project& project);
    // Makes again the job's own text and that of `changed`, which must be one of the job's
    // structures and, with the job's own fields, the only thing changed since the text was
    // last made; the texts of the areas and the other structures are kept. When the job no
    // longer holds the same areas and structures in the same order as then, or the text was
    // never made, it is all made anew.
    void update(const Project& project, const Structure& changed);
    // The same after a change to the job's own fields only.
    void updateOwnFields(const Project& project);
    // Forgets the texts: the next update makes them all.
    void clear();

    // In document order; joined, they are the document.
    const std::vector<QByteArray>& pieces() const { return pieces_; }

  private:
    // The job's areas and structures in order, and how many structures each area holds.
    struct Layout {
        std::vector<const Area*> areas;
        std::vector<const Structure*> structures;
        std::vector<std::size_t> counts;
        bool operator==(const Layout&) const = default;
    };
    static Layout layoutOf(const Project& project);
    void makeOwnText(const Project& project);

    Layout layout_;
    std::vector<QByteArray> pieces_;
    // Where in the pieces the job's own text stands (one more than its areas), and each
    // structure's text.
    std::vector<std::size_t> ownAt_;
    std::vector<std::size_t> structureAt_;
};

}  // namespace kestrova
