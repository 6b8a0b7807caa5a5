/*
 * Gives GoogleTest PrintTo overloads, so failing assertions print records as their JSON and a
 * QString as quoted text.
 */
#pragma once

#include <QString>
#include <ostream>

#include "models/project.h"
#include "models/test_template.h"

// Readable test failure messages: records print as their JSON.
namespace kestrova {

inline void PrintTo(const Project& p, std::ostream* os) {
    *os << p.toJson().dump();
}
inline void PrintTo(const Structure& s, std::ostream* os) {
    *os << s.toJson().dump();
}
inline void PrintTo(const TestTemplate& t, std::ostream* os) {
    *os << t.toJson().dump();
}

}  // namespace kestrova

// Lives in Qt's namespace, where argument-dependent lookup finds it for QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
