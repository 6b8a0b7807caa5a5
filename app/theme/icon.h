#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QLoggingCategory>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>

class QPainter;

namespace kestrova {

// Warnings of the user interface ("kestrova.ui"), such as an icon name the set does not have.
Q_DECLARE_LOGGING_CATEGORY(uiLog)

// An icon of the Material Icons font (assets/fonts/MaterialIcons-Regular.ttf), filled in one
// colour on the font's 24 by 24 grid scaled to the item. Named by the font's own names
// ("delete_outline", "picture_as_pdf", ...), plus the program's names for the navigation, the
// plan statuses and a few actions ("flask", "status_done", "sparkle", ...). The outline forms
// of the navigation icons, which the font has no glyph for, are traced inside the filled glyph.
// An unknown name draws nothing and is logged once.
class Icon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

  public:
    explicit Icon(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // Whether the set has an icon of this name.
    static bool exists(const QString& name);
    // Every name of the set, in alphabetical order.
    static QStringList names();

  signals:
    void nameChanged();
    void colorChanged();

  private:
    QString name_;
    QColor color_{Qt::black};
};

// The font's character the named icon is drawn from; 0 when there is no icon of that name.
char32_t iconCodepoint(const QString& name);

// Draws the named icon on a 24 by 24 grid; false when there is none of that name.
bool drawIcon(QPainter& painter, const QString& name, const QColor& color);

}  // namespace kestrova
