#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <memory>

#include "demo/demo.h"
#include "fakes.h"
#include "models/futures.h"
#include "screens/structure_screen/structure_screen.h"

namespace kestrova::testing {

// The example job in a data folder, and the structure screen over one of its structures.
class StructureFixture : public ::testing::Test {
  protected:
    Structure& structureNamed(const QString& name) {
        for (Structure* s : project.structures())
            if (s->name == name) return *s;
        throw std::runtime_error("no structure " + name.toStdString());
    }
    StructureScreen& show(Structure& structure) {
        auto& screen = h.show(std::make_unique<StructureScreen>(*h.scope, project, structure));
        h.settle();
        return screen;
    }
    // The project as its document on disk holds it now.
    Project storedProject() {
        await(h.store->whenIdle());
        const auto bytes = await(h.store->readDoc("project_" + project.id));
        if (!bytes) throw std::runtime_error("no project document");
        return projectFromDocument(bytes->toStdString());
    }
    // The structure as the document on disk holds it now.
    Structure stored(const Structure& structure) {
        const Project saved = storedProject();
        for (const Structure* s : saved.structures())
            if (s->id == structure.id) return *s;
        throw std::runtime_error("structure not stored");
    }
    // The rows of the tests list, by test id.
    static const StructurePlanRow* row(StructureScreen& screen, const QString& templateId) {
        for (const StructurePlanRow& r : screen.tests()->rows())
            if (r.templateId == templateId) return &r;
        return nullptr;
    }
    static void choose(StructureScreen& screen, const QString& templateId, const QString& text) {
        const StructurePlanRow* r = row(screen, templateId);
        ASSERT_TRUE(r) << templateId.toStdString();
        const auto index = r->menu.indexOf(text);
        ASSERT_GE(index, 0) << text.toStdString() << " not in the menu of "
                            << templateId.toStdString();
        screen.chooseFromMenu(r->key, int(index));
    }

    Harness h;
    Project& project = h.add(exampleProject());
};

// The bytes of a small picture in a format ("PNG", "JPEG").
inline QByteArray pictureBytes(QColor colour, const char* format = "PNG", QSize size = {8, 6}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace kestrova::testing
