// The dialogs and pickers over the platform services, the window's request objects that the
// QML hosts answer, the message line and the website.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>

#include "fakes.h"
#include "main/messages.h"
#include "models/futures.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"
#include "screens/home/website.h"
#include "widgets/pickers.h"

namespace kestrova {
namespace {

using testing::FakeDialogs;
using testing::FakeFileDialogs;
using testing::FakeImagePicker;
using testing::TempDir;

// Without a camera there is one library row, labelled "Choose image file"; with a camera the
// camera row comes first and the library row gets a different label.
TEST(PickPhotoTest, WithoutACameraOnlyImageFilesAreOffered) {
    EXPECT_EQ(
        photoChoices(false),
        std::vector<PhotoChoice>({{ImageSource::library, "Choose image file", "photo_library"}}));
    EXPECT_EQ(
        photoChoices(true),
        std::vector<PhotoChoice>({{ImageSource::camera, "Take photo", "camera"},
                                  {ImageSource::library, "Choose from library", "photo_library"}}));
}

// The scripted answer 0 picks the first row of the sheet; only the library row is offered here, as
// the one-row check below confirms, so the picker is asked for the library.
TEST(PickPhotoTest, ChosenSourceGoesToThePickerAndItsBytesComeBackUnchanged) {
    FakeDialogs dialogs;
    FakeImagePicker picker;
    QObject context;
    dialogs.answer(0);
    picker.answer = QByteArray("\xFF\xD8\xFF\xE1 exif and all", 18);

    const auto bytes = await(pickPhoto(&context, dialogs, picker, "Photo of P-101"));
    EXPECT_EQ(bytes, picker.answer);
    EXPECT_EQ(picker.asked, std::vector<ImageSource>{ImageSource::library});
    EXPECT_EQ(dialogs.dialogsAsked(), QStringList({Dialogs::kSheet}));
    EXPECT_EQ(dialogs.lastProperty("title").toString(), "Photo of P-101");
    const QVariantList rows = dialogs.lastProperty("rows").toList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("title").toString(), "Choose image file");
    EXPECT_EQ(rows[0].toMap().value("icon").toString(), "photo_library");
}

// Nothing is scripted, so FakeDialogs answers a null QVariant, which pickPhoto takes as a
// dismissed sheet and so never reaches the picker.
TEST(PickPhotoTest, DismissedSheetGivesNoneWithoutAskingThePicker) {
    FakeDialogs dialogs;
    FakeImagePicker picker;
    QObject context;
    EXPECT_FALSE(await(pickPhoto(&context, dialogs, picker, "Photo")).has_value());
    EXPECT_TRUE(picker.asked.empty());
}

// The bytes go to whatever path the save dialog returns, and the given name is passed to that
// dialog as its suggestion.
TEST(SaveOrShareTest, ChosenPlaceGetsTheBytes) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    files.saveAnswer = dir.file("job.zip");
    EXPECT_TRUE(await(saveOrShare(&context, files, "PK\x03\x04 zip", "EX-001 Pipe rack.zip")));
    EXPECT_EQ(testing::readAll(dir.file("job.zip")), QByteArray("PK\x03\x04 zip"));
    EXPECT_EQ(files.suggestedNames, std::vector<QString>{"EX-001 Pipe rack.zip"});
}

// saveAnswer is left at its default, which saveOrShare reads as cancelled, so the folder stays
// empty.
TEST(SaveOrShareTest, CancelledWritesNothing) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    EXPECT_FALSE(await(saveOrShare(&context, files, "PK", "job.zip")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The parent folder does not exist, so the write fails, and the failure must surface as a
// StoreError thrown when the future is awaited.
TEST(SaveOrShareTest, WriteErrorReachesTheCaller) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    files.saveAnswer = dir.file("no-such-folder/job.zip");
    EXPECT_THROW(await(saveOrShare(&context, files, "PK", "job.zip")), StoreError);
}

// Scripted answers are used in order, one per request; askText keeps the text exactly as given,
// surrounding spaces included, treats an empty string as a real answer and turns a null QVariant
// into nullopt.
TEST(DialogsTest, TypedAnswersFollowWhatTheDialogGave) {
    FakeDialogs dialogs;
    dialogs.answer(QString("  Area 2 "));
    dialogs.answer(QString(""));
    dialogs.answer(QVariant::fromValue(nullptr));
    EXPECT_EQ(await(dialogs.askText("Area 1", "Rename area")), std::optional<QString>("  Area 2 "));
    EXPECT_EQ(await(dialogs.askText("", "New area", "e.g. Pipe rack 1")),
              std::optional<QString>(""));
    EXPECT_EQ(await(dialogs.askText("x", "New area")), std::nullopt);
    // The third argument of askText reaches the dialog as its "label" property.
    EXPECT_EQ(dialogs.asked[1].properties.value("label").toString(), "e.g. Pipe rack 1");

    // The third confirm finds the script empty and gets a null answer, which reads as false; the
    // second confirm passes no OK label, yet its request carries "Delete".
    dialogs.answer(true);
    dialogs.answer(false);
    EXPECT_TRUE(await(dialogs.confirm("Start version 2?", "The job unlocks.", "Start version")));
    EXPECT_FALSE(await(dialogs.confirm("Delete photo?", "It is removed from this device.")));
    EXPECT_FALSE(await(dialogs.confirm("Nothing scripted", "Dismissed")));
    EXPECT_EQ(dialogs.asked[3].properties.value("ok").toString(), "Start version");
    EXPECT_EQ(dialogs.asked[4].properties.value("ok").toString(), "Delete");

    // Index 1 lies within the two rows and comes back as is; 7 matches no row and gives nullopt.
    dialogs.answer(1);
    dialogs.answer(7);  // no such row
    const std::vector<SheetRow> rows = {{"construction", "Build a new test", "Headers, ..."},
                                        {"flask", "Safety check", ""}};
    EXPECT_EQ(await(dialogs.chooseFromSheet("Add test", rows)), std::optional<int>(1));
    EXPECT_EQ(await(dialogs.chooseFromSheet("Add test", rows)), std::nullopt);
    // mid(6) skips the three askText and three confirm requests made above.
    EXPECT_EQ(dialogs.dialogsAsked().mid(6), QStringList({Dialogs::kSheet, Dialogs::kSheet}));
}

// A view model of a dialog with rules of its own.
class NameModel : public QObject {
  public:
    // The field the dialog fills in; the continuation reads it once the answer arrives.
    QString name;
};

// Each request emits requested with its id, the dialog's name and its properties, in that order,
// and pending counts the requests not yet answered.
TEST(WindowDialogsTest, RequestGoesToTheHostAndTheFirstAnswerCounts) {
    WindowDialogs dialogs;
    QSignalSpy asked(&dialogs, &WindowDialogs::requested);
    auto text = dialogs.askText("Area 1", "Rename area");
    auto confirmed = dialogs.confirm("Delete?", "Gone for good.");
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(dialogs.pending(), 2);
    EXPECT_EQ(asked.at(0).at(1).toString(), Dialogs::kAskText);
    EXPECT_EQ(asked.at(0).at(2).toMap().value("initial").toString(), "Area 1");

    dialogs.answer(asked.at(0).at(0).toInt(), QString("Area 2"));
    // A later answer with the same id, as when a dialog closes after being accepted, is ignored,
    // so the text stays "Area 2".
    dialogs.answer(asked.at(0).at(0).toInt(), QVariant());  // closing after the answer
    dialogs.answer(asked.at(1).at(0).toInt(), QVariant::fromValue(nullptr));
    EXPECT_EQ(await(text), std::optional<QString>("Area 2"));
    EXPECT_FALSE(await(confirmed));
    EXPECT_EQ(dialogs.pending(), 0);
}

// The model moves into the request and reaches the host as the "model" property; after adopt, it
// lives only as long as the dialog object, which the QPointer shows by going null when the dialog
// is destroyed.
TEST(WindowDialogsTest, ViewModelIsReadAsTheAnswerComesAndGoesWithTheDialog) {
    WindowDialogs dialogs;
    QSignalSpy asked(&dialogs, &WindowDialogs::requested);
    auto model = std::make_unique<NameModel>();
    QPointer<NameModel> held = model.get();
    auto name = dialogs.request({"screens/x/NameDialog.qml", {}, std::move(model)})
                    .then([held](const QVariant& answer) -> std::optional<QString> {
                        // The continuation reads the model only if it still exists and the answer
                        // was not a dismissal.
                        if (dismissed(answer) || !held) return std::nullopt;
                        return held->name;
                    });
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(2).toMap().value("model").value<QObject*>(), held.data());

    auto dialog = std::make_unique<QObject>();
    dialogs.adopt(asked.at(0).at(0).toInt(), dialog.get());
    held->name = "P4";
    dialogs.answer(asked.at(0).at(0).toInt(), true);
    EXPECT_EQ(await(name), std::optional<QString>("P4"));
    EXPECT_TRUE(held);
    dialog.reset();
    EXPECT_FALSE(held);
}

// Destroying WindowDialogs while requests are still open ends them as dismissed: nullopt for the
// text and false for the confirm.
TEST(WindowDialogsTest, DialogsOpenWhenTheWindowGoesEndAsDismissed) {
    QFuture<std::optional<QString>> text;
    QFuture<bool> confirmed;
    {
        WindowDialogs dialogs;
        text = dialogs.askText("", "Name");
        confirmed = dialogs.confirm("Sure?", "");
    }
    EXPECT_EQ(await(text), std::nullopt);
    EXPECT_FALSE(await(confirmed));
}

// openRequested carries the id, a local folder URL and the name filters; an empty URL answer means
// cancelled and gives nullopt.
TEST(WindowFileDialogsTest, OpenRequestCarriesTheFilterAndGivesTheLocalPath) {
    WindowFileDialogs files;
    QSignalSpy asked(&files, &WindowFileDialogs::openRequested);
    auto picked = pickZip(files);
    auto cancelled = pickZip(files);
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(0).at(2).toStringList(), QStringList({"Project zip (*.zip)"}));
    EXPECT_TRUE(asked.at(0).at(1).toUrl().isLocalFile());

    files.answer(asked.at(0).at(0).toInt(), QUrl::fromLocalFile("/home/me/Jobs/EX-001.zip"));
    files.answer(asked.at(1).at(0).toInt(), QUrl());
    EXPECT_EQ(await(picked), std::optional<QString>("/home/me/Jobs/EX-001.zip"));
    EXPECT_EQ(await(cancelled), std::nullopt);
}

// saveRequested carries the id, a folder URL and the suggested file's URL, and the folder is the
// directory that holds the suggested file.
TEST(WindowFileDialogsTest, SaveRequestSuggestsTheNameInTheDocumentsFolder) {
    WindowFileDialogs files;
    QSignalSpy asked(&files, &WindowFileDialogs::saveRequested);
    auto saved = files.saveFile("EX-001 Pipe rack.zip", projectZipType());
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(2).toUrl().fileName(), "EX-001 Pipe rack.zip");
    EXPECT_EQ(asked.at(0).at(1).toUrl().toLocalFile(),
              QFileInfo(asked.at(0).at(2).toUrl().toLocalFile()).path());
    files.answer(asked.at(0).at(0).toInt(), QUrl::fromLocalFile("/tmp/out.zip"));
    EXPECT_EQ(await(saved), std::optional<QString>("/tmp/out.zip"));
}

// Each show and the dismiss emit textChanged, three in all, and the newer text replaces the older
// one instead of queueing behind it.
TEST(MessagesTest, NewerMessageReplacesTheShownOne) {
    Messages messages;
    QSignalSpy changed(&messages, &Messages::textChanged);
    messages.show("Could not open: first");
    messages.show("Could not open: second");
    EXPECT_EQ(messages.text(), "Could not open: second");
    messages.dismiss();
    EXPECT_EQ(messages.text(), "");
    EXPECT_EQ(changed.count(), 3);
}

TEST(MessagesTest, MessageGoesAfterItsTime) {
    Messages messages;
    messages.show("Export failed: disk full");
    // The spy is made after show, so the only signal it can catch is the one that clears the
    // message; it waits the shown time plus two seconds.
    QSignalSpy changed(&messages, &Messages::textChanged);
    ASSERT_TRUE(changed.wait(Messages::kShownMs + 2000));
    EXPECT_EQ(messages.text(), "");
}

// With no path, open adds "/" to the base; given paths are appended to the base, and the host must
// hold no slash so that it stays a bare host.
TEST(WebsiteTest, OpensTheMakersAddressesInTheBrowser) {
    testing::FakeUrlLauncher urls;
    Website website(urls);
    website.open();
    website.open("/kestrova/");
    website.open("/kestrova/privacy/");
    const QString base = "https://" + websiteHost();
    EXPECT_EQ(urls.opened, QList<QUrl>({QUrl(base + "/"), QUrl(base + "/kestrova/"),
                                        QUrl(base + "/kestrova/privacy/")}));
    EXPECT_FALSE(websiteHost().contains('/'));
    EXPECT_EQ(website.host(), websiteHost());
}

}  // namespace
}  // namespace kestrova
