#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

// The test forms that ship with the program, in the order they are offered. Built once on
// first use and shared read-only by every caller and thread.
const std::vector<TestTemplate>& builtInTemplates();
// The ids of builtInTemplates, in the same order.
const QStringList& builtInIds();
bool isBuiltInId(const QString& id);

}  // namespace kestrova
