#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova {

class Dialogs;

// What the "Add structures" dialog gives: the names of the new structures, in order, and
// their type.
struct NewStructures {
    QStringList names;
    QString type;
    bool operator==(const NewStructures&) const = default;
};

// The rules of the "Add structures" dialog: one named structure, or a numbered run of at most
// 200 ("P3" to "P5"), and the type of them all. The fields start from the number the caller
// gives (the area's count of structures plus one); every edit works the names out again.
class AddStructuresModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by askForStructures")
    Q_PROPERTY(bool runMode READ runMode WRITE setRunMode NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix NOTIFY changed)
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY changed)
    Q_PROPERTY(QString to READ to WRITE setTo NOTIFY changed)
    Q_PROPERTY(QStringList types READ types CONSTANT)
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    // "Adds 5: P1, P2, P3, P4 ... P5", or "Check the numbers." when the run gives no names.
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)

  public:
    // The most structures one run adds.
    static constexpr int kMaxRun = 200;

    explicit AddStructuresModel(int startNumber, QObject* parent = nullptr);

    bool runMode() const { return runMode_; }
    QString name() const { return name_; }
    QString prefix() const { return prefix_; }
    QString from() const { return from_; }
    QString to() const { return to_; }
    QStringList types() const;
    int typeIndex() const { return typeIndex_; }
    QString type() const;

    void setRunMode(bool runMode);
    void setName(const QString& name);
    void setPrefix(const QString& prefix);
    void setFrom(const QString& from);
    void setTo(const QString& to);
    void setTypeIndex(int index);

    // The names the fields give as they stand: the trimmed name, or the run's names; none
    // for a run whose numbers do not make one.
    QStringList names() const;
    QString preview() const;
    bool canAdd() const;

  signals:
    void changed();

  private:
    bool runMode_ = false;
    QString name_;
    QString prefix_;
    QString from_;
    QString to_;
    int typeIndex_ = 0;
};

// The dialog's file in the module.
inline constexpr const char* kAddStructuresDialog = "widgets/AddStructuresDialog.qml";

// Asks for new structures, numbered from `startNumber`: what the dialog gave when "Add" was
// pressed, or none when it was cancelled or dismissed.
QFuture<std::optional<NewStructures>> askForStructures(Dialogs& dialogs, int startNumber);

}  // namespace kestrova
