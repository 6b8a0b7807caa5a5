#include "theme/icon.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace kestrova {

Q_LOGGING_CATEGORY(uiLog, "kestrova.ui")

namespace {

enum class Form { filled, outline };

struct Glyph {
    std::string_view name;
    char32_t codepoint;
    Form form = Form::filled;
};

// Every icon the program names, by name (sorted), with its character of the font. Most carry
// the font's own name; the program's own names say what the icon is for.
constexpr Glyph kGlyphs[] = {
    {"add", 0xe145},
    {"add_a_photo", 0xe439},
    {"add_circle", 0xe147},
    {"add_photo_alternate", 0xe43e},
    {"arrow_back", 0xe5c4},
    {"arrow_drop_down", 0xe5c5},
    {"arrow_forward", 0xe5c8},
    {"auto_awesome", 0xe65f},
    {"calendar_today", 0xe935},
    {"camera", 0xe412},  // photo_camera: the font's "camera" is a lens aperture
    {"check", 0xe5ca},
    {"check_box", 0xe834},
    {"check_box_outline_blank", 0xe835},
    {"check_circle", 0xe86c},
    {"check_circle_outline", 0xe92d},
    {"chevron_left", 0xe5cb},
    {"chevron_right", 0xe5cc},
    {"close", 0xe5cd},
    {"construction", 0xea3c},
    {"content_copy", 0xe14d},
    {"delete", 0xe872},
    {"delete_outline", 0xe92e},
    {"description", 0xe873},
    {"drag_indicator", 0xe945},
    {"edit", 0xe3c9},
    {"edit_note", 0xe745},
    {"error_outline", 0xe001},
    {"expand_less", 0xe5ce},
    {"expand_more", 0xe5cf},
    {"flag", 0xe153},
    {"flask", 0xea4b},                         // science
    {"flask_outline", 0xea4b, Form::outline},  // science, traced
    {"folder_zip", 0xeb2c},
    {"format_list_numbered", 0xe242},
    {"fullscreen", 0xe5d0},
    {"globe", 0xe894},  // language: a globe with its meridians
    {"history", 0xe889},
    {"home", 0xe88a},
    {"home_outline", 0xe88a, Form::outline},
    {"image", 0xe3f4},
    {"info", 0xe88e},
    {"info_outline", 0xe88f},
    {"ios_share", 0xe6b8},
    {"keyboard_arrow_down", 0xe313},
    {"keyboard_arrow_up", 0xe316},
    {"layers", 0xe53b},
    {"lock", 0xe897},
    {"lock_open", 0xe898},
    {"menu", 0xe5d2},
    {"more_vert", 0xe5d4},
    {"new_releases", 0xe031},
    {"notes", 0xe26c},
    {"open_in_new", 0xe89e},
    {"photo_camera", 0xe412},
    {"photo_library", 0xe413},
    {"picture_as_pdf", 0xe415},
    {"print", 0xe8ad},
    {"public", 0xe80b},
    {"radio_button_checked", 0xe837},
    {"radio_button_unchecked", 0xe836},
    {"redo", 0xe15a},
    {"remove_circle", 0xe15c},
    {"rule", 0xf1c2},
    {"save", 0xe161},
    {"science", 0xea4b},
    {"search", 0xe8b6},
    {"share", 0xe80d},
    {"sparkle", 0xe65f},                // auto_awesome
    {"status_done", 0xe86c},            // check_circle: a filled circle with a tick
    {"status_inProgress", 0xe422},      // timelapse: a part-filled timer circle
    {"status_leftWithReason", 0xe15c},  // remove_circle: a filled circle with a bar
    {"status_notStarted", 0xe836},      // radio_button_unchecked: an empty circle
    {"status_skipped", 0xe15a},         // redo: a curved arrow
    {"straighten", 0xe41c},
    {"summarize", 0xf071},
    {"table_chart", 0xe265},
    {"timelapse", 0xe422},
    {"title", 0xe264},
    {"upload_file", 0xe9fc},
    {"verified", 0xef76},
    {"verified_user", 0xe8e8},
    {"visibility", 0xe8f4},
    {"warning_amber", 0xf083},
    {"zoom_in", 0xe8ff},
    {"zoom_out", 0xe900},
};

static_assert(std::is_sorted(std::begin(kGlyphs), std::end(kGlyphs),
                             [](const Glyph& a, const Glyph& b) { return a.name < b.name; }));

QString nameOf(const Glyph& glyph) {
    return QString::fromLatin1(glyph.name.data(), qsizetype(glyph.name.size()));
}

const Glyph* findGlyph(const QString& name) {
    const QByteArray key = name.toLatin1();
    const std::string_view wanted(key.constData(), size_t(key.size()));
    const auto* end = std::end(kGlyphs);
    const auto* it =
        std::lower_bound(std::begin(kGlyphs), end, wanted,
                         [](const Glyph& glyph, std::string_view k) { return glyph.name < k; });
    return it != end && it->name == wanted ? it : nullptr;
}

// The font's glyphs are drawn with strokes of 2 on the 24 grid; an outline form keeps a band
// that wide inside the filled glyph's edge.
constexpr qreal kStroke = 2;

QPainterPath traced(const QPainterPath& filled) {
    QPainterPathStroker band;
    band.setWidth(2 * kStroke);
    band.setJoinStyle(Qt::MiterJoin);
    return filled.intersected(band.createStroke(filled));
}

// The outline of every icon on the 24 by 24 grid, made from the font once: first asked for on
// the UI thread (an Icon's constructor), then only read, also by the render thread.
const QHash<QString, QPainterPath>& iconPaths() {
    static const QHash<QString, QPainterPath> paths = [] {
        QHash<QString, QPainterPath> made;
        QFile file(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
        QRawFont font;
        if (file.open(QIODevice::ReadOnly))
            font.loadFromData(file.readAll(), 24, QFont::PreferNoHinting);
        if (!font.isValid()) {
            qCWarning(uiLog) << "Could not read the icon font" << file.fileName();
            return made;
        }
        for (const Glyph& glyph : kGlyphs) {
            const QList<quint32> indexes =
                font.glyphIndexesForString(QString::fromUcs4(&glyph.codepoint, 1));
            if (!font.supportsCharacter(glyph.codepoint) || indexes.size() != 1) {
                qCWarning(uiLog) << "The icon font has no glyph for" << nameOf(glyph);
                continue;
            }
            // The font's glyphs stand on the baseline and fill its ascent of 24.
            QPainterPath path = font.pathForGlyph(indexes.front()).translated(0, font.ascent());
            made.insert(nameOf(glyph), glyph.form == Form::outline ? traced(path) : path);
        }
        return made;
    }();
    return paths;
}

void warnUnknownOnce(const QString& name) {
    static QMutex mutex;
    static QSet<QString> warned;
    {
        QMutexLocker lock(&mutex);
        if (warned.contains(name)) return;
        warned.insert(name);
    }
    qCWarning(uiLog) << "No icon named" << name;
}

}  // namespace

char32_t iconCodepoint(const QString& name) {
    const Glyph* glyph = findGlyph(name);
    return glyph ? glyph->codepoint : 0;
}

bool drawIcon(QPainter& painter, const QString& name, const QColor& color) {
    const auto it = iconPaths().constFind(name);
    if (it == iconPaths().constEnd()) return false;
    painter.fillPath(*it, color);
    return true;
}

bool Icon::exists(const QString& name) {
    return findGlyph(name) != nullptr;
}

QStringList Icon::names() {
    QStringList all;
    for (const Glyph& glyph : kGlyphs) all.append(nameOf(glyph));
    return all;
}

Icon::Icon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(24, 24);
    iconPaths();
}

void Icon::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    if (!name.isEmpty() && !exists(name)) warnUnknownOnce(name);
    emit nameChanged();
    update();
}

void Icon::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    emit colorChanged();
    update();
}

void Icon::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24.0, side / 24.0);
    drawIcon(*painter, name_, color_);
}

}  // namespace kestrova
