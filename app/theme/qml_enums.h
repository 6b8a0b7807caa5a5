#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

// The records' enums as QML reads them (PlanStatus.Done, BlockKind.Number, CellKind.Check): the
// same values as the C++ enums, so that a row passes `int(status)` and a page compares with the QML
// name.

class PlanStatusForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanStatus)
    QML_UNCREATABLE("PlanStatus holds values only")

  public:
    enum Value {
        NotStarted = int(PlanStatus::notStarted),
        InProgress = int(PlanStatus::inProgress),
        Done = int(PlanStatus::done),
        LeftWithReason = int(PlanStatus::leftWithReason),
        Skipped = int(PlanStatus::skipped),
    };
    Q_ENUM(Value)
};

class BlockKindForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BlockKind)
    QML_UNCREATABLE("BlockKind holds values only")

  public:
    enum Value {
        Header = int(BlockKind::header),
        Instruction = int(BlockKind::instruction),
        YesNoNa = int(BlockKind::yesNoNa),
        Choice = int(BlockKind::choice),
        Multi = int(BlockKind::multi),
        Number = int(BlockKind::number),
        Text = int(BlockKind::text),
        Readings = int(BlockKind::readings),
        Table = int(BlockKind::table),
        Photo = int(BlockKind::photo),
    };
    Q_ENUM(Value)
};

class CellKindForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CellKind)
    QML_UNCREATABLE("CellKind holds values only")

  public:
    enum Value {
        Text = int(CellKind::text),
        Number = int(CellKind::number),
        YesNoNa = int(CellKind::yesNoNa),
        Choice = int(CellKind::choice),
        Check = int(CellKind::check),
    };
    Q_ENUM(Value)
};

}  // namespace kestrova
