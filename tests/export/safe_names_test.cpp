#include <gtest/gtest.h>

#include "export/safe_names.h"
#include "support/printers.h"

namespace kestrova {
namespace {

TEST(SafeName, ReplacesEachRunOfForbiddenCharactersByOneSpace) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Mill/East", "Mill East"},
        {"Mill: East", "Mill  East"},  // the space after the colon ends the run
        {"Mill??East", "Mill East"},
        {"a\\b*c\"d<e>f|g", "a b c d e f g"},
        {"line\r\n\tnext", "line next"},
        {"  /Pump: ", "Pump"},
        {"", "Untitled"},
        {"   ", "Untitled"},
        {"/:*?", "Untitled"},
        {"Grid A · P1 — Säule 柱", "Grid A · P1 — Säule 柱"},
        {"tank.", "tank."},  // names Windows reserves are not guarded against
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SafeName, CutsLongNamesToSixtyCodeUnitsAndTrimsAgain) {
    const QString seventy = QString(59, u'x') + " " + QString(10, u'y');
    EXPECT_EQ(safeName(seventy), QString(59, u'x'));  // the cut ends in a space, which goes

    const QString exactly = QString(60, u'z');
    EXPECT_EQ(safeName(exactly), exactly);
    EXPECT_EQ(safeName(exactly + "a"), exactly);

    // Counted in UTF-16 code units: each of these characters takes two.
    const QString emoji = QString::fromUtf8("😀");
    QString pairs;
    for (int i = 0; i < 31; ++i) pairs += emoji;
    EXPECT_EQ(safeName(pairs).size(), 60);
    // A cut through a surrogate pair does not leave half a character behind.
    EXPECT_EQ(safeName("a" + pairs), "a" + pairs.left(58));
}

TEST(SafeName, ProjectFolderJoinsJobNumberAndName) {
    Project p;
    p.jobNumber = "J-12";
    p.name = "Mill/East";
    EXPECT_EQ(projectFolderName(p), "J-12 Mill East");
    p.name.clear();
    EXPECT_EQ(projectFolderName(p), "J-12");
    p.jobNumber.clear();
    EXPECT_EQ(projectFolderName(p), "Untitled");
    p.jobNumber = " ";  // not trimmed before joining, then trimmed by safeName
    p.name = "Tank";
    EXPECT_EQ(projectFolderName(p), "Tank");
}

TEST(SafeName, StructureNameAndDate) {
    Structure s;
    s.type = "Concrete Column";
    EXPECT_EQ(structureName(s), "(unnamed concrete column)");
    s.name = "C7";
    EXPECT_EQ(structureName(s), "C7");

    EXPECT_EQ(d(std::nullopt), "-");
    EXPECT_EQ(d(DateTime::fromFields(2025, 3, 5, 23, 59)), "05/03/2025");
    EXPECT_EQ(d(DateTime::fromFields(2025, 12, 31, 0, 0, 0, 0, true)), "31/12/2025");
    EXPECT_EQ(d(DateTime::fromFields(987, 10, 11)), "11/10/987");
}

}  // namespace
}  // namespace kestrova
