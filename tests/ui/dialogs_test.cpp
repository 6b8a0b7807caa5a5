// The dialogs and pickers over the platform services, the window's request objects that the
// QML hosts answer, the message line and the website.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "models/futures.h"
#include "fakes.h"
#include "main/messages.h"
#include "platform/window_file_dialogs.h"
#include "screens/home/website.h"
#include "widgets/dialogs.h"
#include "widgets/window_dialogs.h"

namespace kestrova {
namespace {

using testing::FakeDialogs;
using testing::FakeFileDialogs;
using testing::FakeImagePicker;
using testing::TempDir;

TEST(PickPhotoTest, WithoutACameraOnlyImageFilesAreOffered) {
    EXPECT_EQ(
        photoChoices(false),
        std::vector<PhotoChoice>({{ImageSource::library, "Choose image file", "photo_library"}}));
    EXPECT_EQ(
        photoChoices(true),
        std::vector<PhotoChoice>({{ImageSource::camera, "Take photo", "camera"},
                                  {ImageSource::library, "Choose from library", "photo_library"}}));
}

TEST(PickPhotoTest, ChosenSourceGoesToThePickerAndItsBytesComeBackUnchanged) {
    FakeDialogs dialogs;
    FakeImagePicker picker;
    QObject context;
    dialogs.sourceAnswer = ImageSource::library;
    picker.answer = QByteArray("\xFF\xD8\xFF\xE1 exif and all", 18);

    const auto bytes = await(pickPhoto(&context, dialogs, picker, "Photo of P-101"));
    EXPECT_EQ(bytes, picker.answer);
    EXPECT_EQ(picker.asked, std::vector<ImageSource>{ImageSource::library});
    ASSERT_EQ(dialogs.offered.size(), 1u);
    EXPECT_EQ(dialogs.offered[0], photoChoices(false));
}

TEST(PickPhotoTest, DismissedSheetGivesNoneWithoutAskingThePicker) {
    FakeDialogs dialogs;
    FakeImagePicker picker;
    QObject context;
    EXPECT_FALSE(await(pickPhoto(&context, dialogs, picker, "Photo")).has_value());
    EXPECT_TRUE(picker.asked.empty());
}

TEST(SaveOrShareTest, ChosenPlaceGetsTheBytes) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    files.saveAnswer = dir.file("job.zip");
    EXPECT_TRUE(await(saveOrShare(&context, files, "PK\x03\x04 zip", "EX-001 Pipe rack.zip")));
    EXPECT_EQ(testing::readAll(dir.file("job.zip")), QByteArray("PK\x03\x04 zip"));
    EXPECT_EQ(files.suggestedNames, std::vector<QString>{"EX-001 Pipe rack.zip"});
}

TEST(SaveOrShareTest, CancelledWritesNothing) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    EXPECT_FALSE(await(saveOrShare(&context, files, "PK", "job.zip")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(SaveOrShareTest, WriteErrorReachesTheCaller) {
    TempDir dir;
    FakeFileDialogs files;
    QObject context;
    files.saveAnswer = dir.file("no-such-folder/job.zip");
    EXPECT_THROW(await(saveOrShare(&context, files, "PK", "job.zip")), StoreError);
}

TEST(WindowDialogsTest, AskTextGivesTheTextAsTypedOrNone) {
    WindowDialogs dialogs;
    QSignalSpy asked(&dialogs, &WindowDialogs::askTextRequested);
    auto typed = dialogs.askText("Area 1", "Rename area");
    auto empty = dialogs.askText("", "New area", "e.g. Pipe rack 1, Tank farm, Level 2");
    auto dismissed = dialogs.askText("x", "New area");
    ASSERT_EQ(asked.count(), 3);
    EXPECT_EQ(asked.at(1).at(3).toString(), "e.g. Pipe rack 1, Tank farm, Level 2");

    dialogs.answerText(asked.at(0).at(0).toInt(), true, "  Area 2 ");
    dialogs.answerText(asked.at(1).at(0).toInt(), true, "");
    dialogs.answerText(asked.at(2).at(0).toInt(), false, "x");
    EXPECT_EQ(await(typed), std::optional<QString>("  Area 2 "));
    EXPECT_EQ(await(empty), std::optional<QString>(""));
    EXPECT_EQ(await(dismissed), std::nullopt);
}

TEST(WindowDialogsTest, ConfirmDefaultsToDeleteAndDismissedIsFalse) {
    WindowDialogs dialogs;
    QSignalSpy asked(&dialogs, &WindowDialogs::confirmRequested);
    auto dismissed = dialogs.confirm("Delete photo?", "It is removed from this device.");
    auto confirmed = dialogs.confirm("Start version 2?", "The job unlocks.", "Start version");
    EXPECT_EQ(asked.at(0).at(3).toString(), "Delete");
    EXPECT_EQ(asked.at(1).at(3).toString(), "Start version");

    dialogs.answerConfirm(asked.at(0).at(0).toInt(), false);
    dialogs.answerConfirm(asked.at(1).at(0).toInt(), true);
    dialogs.answerConfirm(asked.at(1).at(0).toInt(), false);  // answered already: ignored
    EXPECT_FALSE(await(dismissed));
    EXPECT_TRUE(await(confirmed));
}

TEST(WindowDialogsTest, PhotoSheetGivesTheChosenSource) {
    WindowDialogs dialogs;
    QSignalSpy asked(&dialogs, &WindowDialogs::photoSourceRequested);
    auto chosen = dialogs.choosePhotoSource("Photo of P-101", photoChoices(true));
    auto dismissed = dialogs.choosePhotoSource("Photo of P-101", photoChoices(true));
    EXPECT_EQ(asked.at(0).at(2).toList().size(), 2);
    dialogs.answerPhotoSource(asked.at(0).at(0).toInt(), 1);
    dialogs.answerPhotoSource(asked.at(1).at(0).toInt(), -1);
    EXPECT_EQ(await(chosen), ImageSource::library);
    EXPECT_EQ(await(dismissed), std::nullopt);
}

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
    QSignalSpy changed(&messages, &Messages::textChanged);
    ASSERT_TRUE(changed.wait(Messages::kShownMs + 2000));
    EXPECT_EQ(messages.text(), "");
}

TEST(WebsiteTest, OpensTheMakersAddressesInTheBrowser) {
    testing::Harness h;
    Website website;
    website.setScope(h.scope.get());
    website.open();
    website.open("/kestrova/");
    website.open("/kestrova/privacy/");
    const QString base = "https://" + websiteHost();
    EXPECT_EQ(h.urls->opened, QList<QUrl>({QUrl(base + "/"), QUrl(base + "/kestrova/"),
                                           QUrl(base + "/kestrova/privacy/")}));
    EXPECT_FALSE(websiteHost().contains('/'));
    EXPECT_EQ(website.host(), websiteHost());
}

}  // namespace
}  // namespace kestrova
