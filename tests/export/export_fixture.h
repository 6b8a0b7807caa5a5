#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ctime>
#include <memory>
#include <vector>

#include "app_state/app_state.h"
#include "store/store.h"
#include "support/temp_dir.h"

namespace kestrova::testing {

// An application state over a fresh data folder with the built-in templates.
class StateFixture : public ::testing::Test {
  protected:
    StateFixture();
    // Loads the state again over the same folder (or another file layer).
    void reload(std::shared_ptr<FileLayer> io = systemFileLayer());

    // Writes a photo file through the state and returns its photo entry, not yet saved.
    Photo& addPhotoFile(Structure& structure, const QByteArray& bytes,
                        std::optional<QString> recordId = std::nullopt,
                        std::optional<QString> blockId = std::nullopt);
    QStringList photoFilesOnDisk() const;
    QStringList documentsOnDisk() const;

    TempDir dir;
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
};

// One entry of a zip as the tests inspect it.
struct ZipEntry {
    QString name;
    QByteArray bytes;
    int method = -1;         // compression method
    std::uint32_t mode = 0;  // Unix mode from the external attributes
    bool unixAttributes = false;
    std::time_t mtime = 0;
};
std::vector<ZipEntry> readZip(const QString& path);
QStringList entryNames(const std::vector<ZipEntry>& entries);

// Writes a zip of the given names and contents with default settings.
void writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);

}  // namespace kestrova::testing
