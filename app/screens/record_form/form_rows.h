#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kestrova {

// One block of a record form, as the form's list shows it. The roles a kind does not use keep
// their empty values.
struct FormRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString blockId MEMBER blockId)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(int blockKind MEMBER blockKind)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(QString section MEMBER section)
    Q_PROPERTY(int spaceAbove MEMBER spaceAbove)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString flagAnswer MEMBER flagAnswer)
    Q_PROPERTY(QStringList options MEMBER options)
    Q_PROPERTY(QStringList selected MEMBER selected)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(bool multiline MEMBER multiline)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString messageTone MEMBER messageTone)
    Q_PROPERTY(QVariantList readings MEMBER readings)
    Q_PROPERTY(QString fieldLabel MEMBER fieldLabel)
    Q_PROPERTY(QString summaryCount MEMBER summaryCount)
    Q_PROPERTY(QString summaryValue MEMBER summaryValue)
    Q_PROPERTY(bool summaryFlagged MEMBER summaryFlagged)
    Q_PROPERTY(QVariantList photos MEMBER photos)
    Q_PROPERTY(bool canAddPhoto MEMBER canAddPhoto)
    Q_PROPERTY(bool canAddRows MEMBER canAddRows)
    Q_PROPERTY(QString lastValue MEMBER lastValue)
    Q_PROPERTY(bool lastFlagged MEMBER lastFlagged)
    Q_PROPERTY(bool canCopyLast MEMBER canCopyLast)
    Q_PROPERTY(QVariantList lastPhotos MEMBER lastPhotos)

  public:
    // The record's id, "-", the block's id, and its kind: an input keeps its state under it.
    // After last time's answer was copied in, "@" and a count follow, so that the block's
    // inputs are made again with their new text.
    QString key;
    QString blockId;
    // The block kind's name: "header", "number", ...; and its value, which QML compares with
    // BlockKind.Header, BlockKind.Number...
    QString kind;
    int blockKind = 0;
    // The block's label, with " *" after it where the kind shows the required mark.
    QString label;
    QString help;
    // The label of the section header above the block, or "": read with the block's input, as
    // labels repeat from section to section ("Length" of the pedestal, of the plate).
    QString section;
    // Room above the block: more above a header.
    int spaceAbove = 6;
    bool editable = false;
    // An instruction's text.
    QString text;
    // The stored answer of a Y/N/N/A question or a choice, "" for none.
    QString value;
    QString flagAnswer;
    QStringList options;
    // The ticked options of a multiple choice.
    QStringList selected;
    QString unit;
    bool multiline = false;
    // The line under a number field and its tone ("ok", "flag", "hint", or "" for none).
    QString message;
    QString messageTone;
    // A reading series: its chips ({text, dropped}), the field's label and the summary box.
    QVariantList readings;
    QString fieldLabel;
    QString summaryCount;
    QString summaryValue;
    bool summaryFlagged = false;
    // A photo block's photos ({id, fileId, caption}) and whether it offers to add one.
    QVariantList photos;
    bool canAddPhoto = false;
    // A table offers "Add row".
    bool canAddRows = false;
    // What the block held on the visit before, as the results show it ("" for nothing), and
    // whether it was flagged; whether it can be copied in now (the block is empty and the
    // form can be edited); and last time's photos of a photo block ({id, fileId, caption}).
    QString lastValue;
    bool lastFlagged = false;
    bool canCopyLast = false;
    QVariantList lastPhotos;

    bool operator==(const FormRow&) const = default;
};

}  // namespace kestrova
