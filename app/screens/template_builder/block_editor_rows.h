#pragma once

#include <QObject>
#include <QString>

namespace kestrova {

// One chip of the block editor's "Flag" section: "No flag" (key "none"), or an answer.
struct FlagChip {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool selected MEMBER selected)

  public:
    QString key;
    // As shown: "N/A" for the answer "NA".
    QString text;
    bool selected = false;
    bool operator==(const FlagChip&) const = default;
};

// One row of the bands or columns list: a title, a subtitle and a way to remove it.
struct EditorListRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

  public:
    QString key;
    QString title;
    QString subtitle;
    bool operator==(const EditorListRow&) const = default;
};

// One exposure class field: its code and the minimum it starts with.
struct ExposureField {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString minimum MEMBER minimum)

  public:
    // The exposure code.
    QString key;
    QString minimum;
    bool operator==(const ExposureField&) const = default;
};

}  // namespace kestrova
