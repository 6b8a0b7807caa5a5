#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "calc/results.h"

namespace kestrova {

// One line of a results table.
struct ResultRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString level MEMBER level)
    Q_PROPERTY(QString note MEMBER note)

  public:
    // The line's position: lines have no identity of their own.
    QString key;
    QString label;
    QString value;
    // "ok", "flag" or "info".
    QString level;
    QString note;

    bool operator==(const ResultRow&) const = default;
};

QString levelName(LineLevel level);
std::vector<ResultRow> resultRows(const std::vector<ResultLine>& lines);

}  // namespace kestrova
