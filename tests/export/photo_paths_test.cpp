/*
 * Tests photoPaths, which gives each photo that has a file a zip path of the form
 * photos/<area>/<structure>/<number> <label>.jpg. Numbers restart at 01 in each structure and have
 * at least two digits. The label is General without a record, or the template name plus the record
 * label and the photo block label. A missing template falls back to its id, and a missing record
 * gives Untitled. The helpers photoOf, recordOf and pathsOf build structures and flatten the
 * result into a list in entry order.
 */
#include <gtest/gtest.h>

#include "export/photo_paths.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "support/printers.h"

namespace kestrova {
namespace {

using PhotoPathsTest = testing::StateFixture;

// withFile false leaves fileId unset, so the photo gets neither a number nor a path. recordId and
// blockId tie the photo to a test record and to a photo item of its template.
Photo& photoOf(Structure& s, bool withFile, std::optional<QString> recordId = std::nullopt,
               std::optional<QString> blockId = std::nullopt) {
    Photo& p = s.photos.append(Photo{});
    if (withFile) p.fileId = "file-" + p.id;
    p.recordId = std::move(recordId);
    p.blockId = std::move(blockId);
    return p;
}

TestRecord& recordOf(Structure& s, const QString& templateId, const QString& label = {}) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = templateId;
    r.label = label;
    return r;
}

// Only the paths, in the order the entries come.
QStringList pathsOf(const PhotoPaths& paths) {
    QStringList list;
    for (const auto& entry : paths.entries()) list << entry.second;
    return list;
}

TEST_F(PhotoPathsTest, NumbersAndLabelsPhotosWithFiles) {
    Project p;
    Area& area = p.areas.append(Area{});
    // The slash becomes a space in the folder name. A structure with only a type becomes "(unnamed
    // pedestal)".
    area.name = "Pipe rack/1";
    Structure& s = area.structures.append(Structure{});
    s.type = "Pedestal";
    const TestRecord& crack = recordOf(s, "cracking", "Crack 2");
    const TestRecord& safety = recordOf(s, "safety");
    const TestRecord& gone = recordOf(s, "gone", "G1");

    photoOf(s, false);  // an example photo: no number, no path
    const Photo& general = photoOf(s, true);
    photoOf(s, true, crack.id, QString("photo"));  // a test item
    // A block the template lacks drops the item part, leaving "Check for cracking · Crack 2".
    photoOf(s, true, crack.id, QString("nope"));   // an item the template lacks
    photoOf(s, true, safety.id);                   // no item
    // When the template is missing, its id "gone" stands in for the template name.
    photoOf(s, true, gone.id, QString("photo"));   // template missing
    photoOf(s, true, QString("no-such-record"), QString("photo"));

    Structure& next = area.structures.append(Structure{});
    next.name = "P:2";
    // The next structure numbers from 01 again, and "P:2" becomes folder "P 2".
    photoOf(next, true);

    const PhotoPaths paths = photoPaths(JobSources::of(*state, p), p);
    const QString folder = "photos/Pipe rack 1/(unnamed pedestal)/";
    EXPECT_EQ(pathsOf(paths), QStringList({
                                  folder + "01 General.jpg",
                                  folder + QString::fromUtf8("02 Check for cracking · Crack 2 - "
                                                             "Crack close-up.jpg"),
                                  folder + QString::fromUtf8("03 Check for cracking · Crack 2.jpg"),
                                  folder + "04 Safety check.jpg",
                                  folder + "05 gone · G1.jpg",
                                  folder + "06 Untitled.jpg",
                                  "photos/Pipe rack 1/P 2/01 General.jpg",
                              }));
    ASSERT_NE(paths.find(general.id), nullptr);
    EXPECT_EQ(*paths.find(general.id), folder + "01 General.jpg");
    // The photo without a file has no path to find.
    EXPECT_EQ(paths.find(s.photos[0].id), nullptr);
}

TEST_F(PhotoPathsTest, NumbersHaveAtLeastTwoDigits) {
    Project p;
    Structure& s = p.areas.append(Area{}).structures.append(Structure{});
    s.name = "S";
    for (int i = 0; i < 100; ++i) photoOf(s, true);
    const QStringList list = pathsOf(photoPaths(JobSources::of(*state, p), p));
    ASSERT_EQ(list.size(), 100);
    // The ninth photo gets "09". The hundredth gets three digits, "100".
    EXPECT_EQ(list[8], "photos/Untitled/S/09 General.jpg");
    EXPECT_EQ(list[99], "photos/Untitled/S/100 General.jpg");
}

TEST_F(PhotoPathsTest, PathsThatCollideAreMadeDistinctAndTheRestKeptAsTheRuleSays) {
    // A template whose own name looks like a suffixed "General", so the rule can produce a name
    // that a collision suffix would also produce.
    TestTemplate general2;
    general2.id = "g2";
    general2.name = "General (2)";
    await(state->mergeTemplates({general2}));

    Project p;
    Area& a = p.areas.append(Area{});
    a.name = "A";
    Structure& first = a.structures.append(Structure{});
    first.name = "P/1";
    Structure& second = a.structures.append(Structure{});
    // "P/1", "P:1" and "P 1" all become folder "P 1". The second area, also named "A", lands in
    // the same folder.
    second.name = "P:1";  // the same folder as the first
    Structure& third = a.structures.append(Structure{});
    third.name = "P 1";
    Area& twin = p.areas.append(Area{});
    twin.name = "A";  // the same folder as the first area
    Structure& fourth = twin.structures.append(Structure{});
    fourth.name = "P 1";

    photoOf(first, true);
    photoOf(first, true);
    const Photo& clash = photoOf(second, true);
    const TestRecord& safety = recordOf(second, "safety");
    photoOf(second, true, safety.id);  // "02 Safety check": no other photo has it
    const TestRecord& g2 = recordOf(third, "g2");
    photoOf(third, true, g2.id);  // the rule itself names this one "01 General (2)"
    photoOf(fourth, true);
    photoOf(fourth, true);

    const PhotoPaths paths = photoPaths(JobSources::of(*state, p), p);
    const QString folder = "photos/A/P 1/";
    // First's 01 and 02 General come first. Second's 01 General clashes, and "(2)" is already
    // taken by third's "01 General (2)", so it becomes "(3)". Fourth's 01 General goes on to
    // "(4)", and its 02 General only needs "(2)".
    EXPECT_EQ(pathsOf(paths), QStringList({
                                  folder + "01 General.jpg",
                                  folder + "02 General.jpg",
                                  folder + "01 General (3).jpg",
                                  folder + "02 Safety check.jpg",
                                  folder + "01 General (2).jpg",
                                  folder + "01 General (4).jpg",
                                  folder + "02 General (2).jpg",
                              }));
    EXPECT_EQ(*paths.find(clash.id), folder + "01 General (3).jpg");
}

}  // namespace
}  // namespace kestrova
