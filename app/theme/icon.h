#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

class QPainter;

namespace kestrova {

// A vector icon of the program's own set, drawn in one colour on a 24 by 24 grid scaled to
// the item: navigation (home, flask, info and their outlines), actions (sparkle, add_circle,
// folder_zip, arrow_forward, arrow_back, chevron_right, globe, construction, open_in_new,
// camera, photo_library, image, verified, check) and the plan statuses (status_notStarted,
// status_inProgress, status_done, status_leftWithReason, status_skipped).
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

  signals:
    void nameChanged();
    void colorChanged();

  private:
    QString name_;
    QColor color_{Qt::black};
};

// Draws the named icon on a 24 by 24 grid; false when there is none of that name.
bool drawIcon(QPainter& painter, const QString& name, const QColor& color);

}  // namespace kestrova
