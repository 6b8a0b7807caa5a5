// A photo's markup: kept in the job document exactly as stored, drawn only where it can be,
// and edited with undo and redo.
#include <gtest/gtest.h>

#include "models/models.h"
#include "models/photo_markup.h"

namespace kestrova {
namespace {

// One drawable shape, used alone and beside entries that cannot be drawn.
const char* const kGoodArrow =
    R"({"kind":"arrow","points":[[0.1,0.2],[0.5,0.6]],"color":"#e53935","width":0.01})";

// Splices the markup text in without parsing it, so any JSON value, a list or not, reaches the
// readers under the markup key.
std::string photoWith(const std::string& markup) {
    return R"({"id":"p","fileId":"f","caption":"","recordId":null,"blockId":null,)"
           R"("takenAt":"2024-01-02T03:04:05.000","markup":)" +
           markup + "}";
}

// Read through both readers of a whole document.
Photo readPhoto(const std::string& photo) {
    // Wraps the photo in a project of one area and one structure, which is the nesting through
    // which the readers reach photos.
    const std::string document =
        R"({"id":"j","areas":[{"id":"a","structures":[{"id":"s","photos":[)" + photo + "]}]}]}";
    const Photo fromTree =
        *Project::fromJson(Json::parse(document)).structures().front()->photos.begin();
    const Photo fromDocument = *projectFromDocument(document).structures().front()->photos.begin();
    // The two readers must agree on the markup, whatever it holds.
    EXPECT_EQ(fromTree.markup, fromDocument.markup) << photo;
    return fromDocument;
}

TEST(PhotoMarkup, APhotoWithoutMarkupWritesNoKey) {
    Photo photo;
    EXPECT_FALSE(photo.toJson().contains("markup"));
    // A markup of null reads as null and is then left out on writing, the same as having no
    // markup.
    const Photo read = readPhoto(R"({"id":"p","markup":null})");
    EXPECT_TRUE(read.markup.is_null());
    EXPECT_FALSE(read.toJson().contains("markup"));
}

// Whatever the key holds is written back as it was read; only well-formed shapes are drawn.
TEST(PhotoMarkup, StoredMarkupRoundTripsAndOnlyWellFormedShapesAreDrawn) {
    struct Case {
        const char* why;
        std::string markup;
        // drawn is how many entries drawableShapes accepts; the stored markup itself is kept whole
        // either way.
        size_t drawn;
    };
    // A shape is drawn only when its kind is known and every point is a pair of numbers from 0 to
    // 1. Arrows and pens also need at least two points, and the colour must be # hex. Text and
    // measure need a label given as text, and the width must not be zero or 1e308. Extra keys and
    // upper-case hex do not stop a shape.
    const Case cases[] = {
        {"a good arrow", std::string("[") + kGoodArrow + "]", 1},
        {"every kind",
         R"([{"kind":"pen","points":[[0,0],[0.5,0.5],[1,1]],"color":"#FFD600"},)"
         R"({"kind":"ellipse","points":[[0.2,0.2],[0.4,0.3]],"color":"#ffffff"},)"
         R"({"kind":"rect","points":[[0.2,0.2],[0.4,0.3]],"color":"#ffffff","extra":{"k":1}},)"
         R"({"kind":"text","points":[[0.9,0.9]],"color":"#e53935","text":"Spall"},)"
         R"({"kind":"measure","points":[[0.1,0.1],[0.3,0.1]],"color":"#e53935","text":"0.6 mm"}])",
         5},
        {"an empty list", "[]", 0},
        {"not a list", R"("arrow")", 0},
        {"an object", R"({"kind":"arrow"})", 0},
        {"unknown kind", R"([{"kind":"star","points":[[0.1,0.1],[0.2,0.2]],"color":"#e53935"}])",
         0},
        {"kind not text", R"([{"kind":1,"points":[[0.1,0.1],[0.2,0.2]],"color":"#e53935"}])", 0},
        {"point past 1", R"([{"kind":"rect","points":[[0.1,0.1],[1.2,0.2]],"color":"#e53935"}])",
         0},
        {"negative point",
         R"([{"kind":"rect","points":[[-0.01,0.1],[0.2,0.2]],"color":"#e53935"}])", 0},
        {"point of three",
         R"([{"kind":"rect","points":[[0.1,0.1,0.1],[0.2,0.2]],"color":"#e53935"}])", 0},
        {"point as text", R"([{"kind":"rect","points":[["0.1",0.1],[0.2,0.2]],"color":"#e53935"}])",
         0},
        {"points missing", R"([{"kind":"rect","color":"#e53935"}])", 0},
        {"arrow of one point", R"([{"kind":"arrow","points":[[0.1,0.1]],"color":"#e53935"}])", 0},
        {"pen of one point", R"([{"kind":"pen","points":[[0.1,0.1]],"color":"#e53935"}])", 0},
        {"colour by name", R"([{"kind":"rect","points":[[0.1,0.1],[0.2,0.2]],"color":"red"}])", 0},
        {"no colour", R"([{"kind":"rect","points":[[0.1,0.1],[0.2,0.2]]}])", 0},
        {"text with no text", R"([{"kind":"text","points":[[0.1,0.1]],"color":"#ffffff"}])", 0},
        {"text not a text",
         R"([{"kind":"measure","points":[[0.1,0.1],[0.2,0.2]],"color":"#ffffff","text":5}])", 0},
        {"width zero",
         R"([{"kind":"rect","points":[[0.1,0.1],[0.2,0.2]],"color":"#e53935","width":0}])", 0},
        {"width huge",
         R"([{"kind":"rect","points":[[0.1,0.1],[0.2,0.2]],"color":"#e53935","width":1e308}])", 0},
        {"bad entries beside a good one",
         std::string(R"([null,7,"x",[],{},)") + kGoodArrow + R"(,{"kind":"pen"}])", 1},
    };
    for (const Case& c : cases) {
        const Json expected = Json::parse(c.markup);
        const Photo photo = readPhoto(photoWith(c.markup));
        EXPECT_EQ(photo.markup, expected) << c.why;
        // Comparing the dumped text also checks the written form, not only the parsed value.
        EXPECT_EQ(photo.toJson().at("markup").dump(), expected.dump()) << c.why;
        EXPECT_EQ(drawableShapes(photo.markup).size(), c.drawn) << c.why;
        EXPECT_EQ(hasDrawableMarkup(photo), c.drawn > 0) << c.why;
    }
}

TEST(PhotoMarkup, ShapesReadWithTheirPointsColourTextAndWidth) {
    // An upper-case stored colour reads as lower case, a missing width becomes
    // kDefaultMarkupWidth, and a pen's text is not kept.
    const std::vector<MarkupShape> shapes = drawableShapes(Json::parse(
        R"([{"kind":"measure","points":[[0.1,0.2],[0.3,0.2]],"color":"#FFD600","text":"0.6 mm"},)"
        R"({"kind":"pen","points":[[0,1],[1,0]],"color":"#ffffff","text":"ignored","width":0.02}])"));
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], (MarkupShape{MarkupKind::measure,
                                      {{0.1, 0.2}, {0.3, 0.2}},
                                      "#ffd600",
                                      "0.6 mm",
                                      kDefaultMarkupWidth}));
    EXPECT_EQ(shapes[1], (MarkupShape{MarkupKind::pen, {{0, 1}, {1, 0}}, "#ffffff", "", 0.02}));
    // Written back, a shape reads as itself.
    for (const MarkupShape& shape : shapes) EXPECT_EQ(drawableShape(markupEntry(shape)), shape);
}

// A red rectangle from its top-left to its bottom-right corner, given as fractions of the picture.
MarkupShape rect(double left, double top, double right, double bottom) {
    return {MarkupKind::rect, {{left, top}, {right, bottom}}, kMarkupRed, "", kDefaultMarkupWidth};
}

TEST(MarkupEdits, EditsUndoAndRedoKeepingEntriesThatCannotBeDrawn) {
    const Json stored = Json::parse(std::string(R"([{"kind":"star","n":5},)") + kGoodArrow + "]");
    // Only drawable entries are counted and indexed, so the star is hidden from count and shapes
    // but stays in the markup.
    MarkupEdits edits(stored);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_FALSE(edits.changed());
    EXPECT_FALSE(edits.canUndo());

    edits.add(rect(0.2, 0.2, 0.4, 0.4));
    edits.setColor(1, kMarkupYellow);
    // The move shifts both corners of the new rectangle: (0.2, 0.2)-(0.4, 0.4) becomes (0.3,
    // 0.15)-(0.5, 0.35).
    edits.move(1, {0.1, -0.05});
    ASSERT_EQ(edits.count(), 2);
    EXPECT_EQ(edits.shapes()[1].color, kMarkupYellow);
    EXPECT_NEAR(edits.shapes()[1].points[0].x(), 0.3, 1e-9);
    EXPECT_NEAR(edits.shapes()[1].points[1].y(), 0.35, 1e-9);

    // Index 0 is the arrow, the first drawable shape. The star keeps its place at the front of the
    // written list.
    edits.remove(0);
    Json markup = edits.markup();
    ASSERT_EQ(markup.size(), 2u);
    EXPECT_EQ(markup[0], stored[0]);
    EXPECT_EQ(markup[1]["kind"], "rect");

    // clear removes every drawable shape but leaves the undrawable star.
    edits.clear();
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(edits.markup(), Json::parse(R"([{"kind":"star","n":5}])"));

    // Undone to the start, the markup is the stored one again; redone, the edits come back.
    while (edits.canUndo()) edits.undo();
    // Once every edit is undone, changed reports false because the markup equals what was loaded.
    EXPECT_EQ(edits.markup(), stored);
    EXPECT_FALSE(edits.changed());
    // The first two redos bring back the added rectangle and then its colour change.
    edits.redo();
    edits.redo();
    EXPECT_EQ(edits.shapes()[1].color, kMarkupYellow);
    // A new edit drops what could be redone.
    edits.remove(0);
    // Removing the arrow after the undos drops the redo history, leaving only the rectangle.
    EXPECT_FALSE(edits.canRedo());
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.shapes()[0].kind, MarkupKind::rect);
    EXPECT_TRUE(edits.changed());
}

TEST(MarkupEdits, ShapesStayOnThePictureAndBadEditsChangeNothing) {
    MarkupEdits edits;
    // Corners that lie off the picture are clamped to 0 and 1 when the shape is added.
    edits.add(rect(-0.5, 0.2, 0.3, 1.5));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.shapes()[0].points, (std::vector<QPointF>{{0, 0.2}, {0.3, 1}}));
    // Moved as far as the picture's edge, not out of it, and keeping its size.
    edits.move(0, {0.9, -0.5});
    // The rectangle is 0.3 wide and 0.8 tall. The move stops its right edge at 1 and its top at 0,
    // so it lands at (0.7, 0)-(1, 0.8).
    EXPECT_EQ(edits.shapes()[0].points, (std::vector<QPointF>{{0.7, 0}, {1, 0.8}}));

    // None of the next edits applies: indexes 3 and -1 do not exist, a colour given by name is
    // refused, a rectangle takes no text, and a blank label is not added.
    const Json before = edits.markup();
    edits.move(3, {0.1, 0.1});
    edits.remove(-1);
    edits.setColor(0, "blue");
    edits.setText(0, "a rectangle has no label");
    edits.add({MarkupKind::text, {{0.5, 0.5}}, kMarkupWhite, "  ", kDefaultMarkupWidth});
    EXPECT_EQ(edits.markup(), before);

    // Every shape removed from a photo that had none: it has none again.
    edits.remove(0);
    // Edits that began with no markup end at null, not at an empty list, and count as unchanged.
    EXPECT_TRUE(edits.markup().is_null());
    EXPECT_FALSE(edits.changed());
}

}  // namespace
}  // namespace kestrova
