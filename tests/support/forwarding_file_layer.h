#pragma once

#include <memory>
#include <optional>

#include "store/store_io.h"

namespace kestrova::testing {

// The system's file layer, call for call: a test's own layer derives from it and overrides
// only the calls it watches, holds or fails.
class ForwardingFileLayer : public FileLayer {
  public:
    void makeDirs(const QString& path) override { real_->makeDirs(path); }
    std::optional<QByteArray> readFile(const QString& path) override {
        return real_->readFile(path);
    }
    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        real_->writeFileDurably(path, bytes);
    }
    void rename(const QString& from, const QString& to) override { real_->rename(from, to); }
    void syncDir(const QString& path) override { real_->syncDir(path); }
    bool removeFile(const QString& path) override { return real_->removeFile(path); }
    QStringList listDir(const QString& path) override { return real_->listDir(path); }
    bool isFile(const QString& path) override { return real_->isFile(path); }

  protected:
    const std::shared_ptr<FileLayer> real_ = systemFileLayer();
};

}  // namespace kestrova::testing
