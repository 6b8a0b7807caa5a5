/*
 * Converts between calendar fields and one count of wall-clock microseconds from 1970-01-01, and
 * reads and writes the ISO 8601 form. Dates become a day count through daysFromCivil and come back
 * through civilFromDays. floorDiv splits a count into whole days and time of day, so times before
 * 1970 still land on the right day. parse walks the text with a Cursor, checks each field, then
 * builds the value through fromFields; an offset is folded into the count so the result is UTC.
 * Only now, toEpochMicros and toLocal consult the machine's time zone, through Qt.
 */
#include "models/datetime.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>

namespace kestrova {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March so the leap day falls last; January and February count with the year
    // before, so for 1970-01-01 y becomes 1969.
    y -= m <= 2;
    // An era is 400 Gregorian years, 146097 days; subtracting 399 first makes the division round
    // down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: January gives (153*10+2)/5 = 306, plus day 1 minus 1, so
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Tracing 1970-01-01: era 4, yoe 369, doe 135080; 4*146097 + 135080 = 719468, and the
    // subtraction gives day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of daysFromCivil: day 0 yields era 4, year of era 369, day of year 306 and month
// index 10, hence January 1 once the March-based year 1969 moves on to 1970.
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days at the 4, 100 and 400-year points so that the rest
    // divides evenly by 365.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Division rounding toward negative infinity: floorDiv(-1, 1000) is -1 where plain division gives
// 0, so one microsecond before 1970 falls on 1969-12-31.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Expects m from 1 to 12, which parse checks before calling it.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// A small cursor over the text being parsed.
struct Cursor {
    // Refers to the text, which must outlive the cursor; i indexes the next unread character.
    const QString& s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    QChar peek() const { return atEnd() ? QChar() : s[i]; }
    bool take(QChar c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n decimal digits.
    std::optional<int> digits(int n) {
        // Fails without moving when fewer than n characters remain or any is not an ASCII digit,
        // so the caller can try another form.
        if (i + n > s.size()) return std::nullopt;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const QChar c = s[i + k];
            if (c < u'0' || c > u'9') return std::nullopt;
            v = v * 10 + (c.unicode() - u'0');
        }
        i += n;
        return v;
    }
};

}  // namespace

// Fields are not range-checked here; the time folds into microseconds and is added to the day
// count times one day.
DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                              int microsecond, bool utc) {
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t micros =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond +
        microsecond;
    return DateTime(days * kMicrosPerDay + micros, utc);
}

DateTime DateTime::now() {
    // Reads the clock once; milliseconds go through Qt for the local fields, and the microseconds
    // within the millisecond, kept 0 to 999 by floorDiv, are added back.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t epochMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(floorDiv(epochMicros, 1000), Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    const auto subMilli = static_cast<int>(epochMicros - floorDiv(epochMicros, 1000) * 1000);
    return fromFields(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                      t.msec() * 1000 + subMilli);
}

std::optional<DateTime> DateTime::parse(const QString& text) {
    // Leading and trailing white space is ignored; s is the trimmed copy the cursor reads.
    Cursor c{text.trimmed()};
    const QString& s = c.s;
    if (s.isEmpty()) return std::nullopt;

    // Date: YYYY-MM-DD or YYYYMMDD.
    const auto year = c.digits(4);
    if (!year) return std::nullopt;
    // A hyphen after the year selects the extended form, which then requires the second hyphen, so
    // a text mixing both forms is refused.
    const bool extended = c.take(u'-');
    const auto month = c.digits(2);
    if (!month || (extended && !c.take(u'-'))) return std::nullopt;
    const auto day = c.digits(2);
    if (!day) return std::nullopt;
    // The day limit follows month and leap year, so February 29 passes only in leap years.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, micro = 0;
    bool utc = false;
    std::int64_t offsetMinutes = 0;
    if (!c.atEnd()) {
        // A time must start with T, t or a space; a date alone stays local midnight.
        if (!c.take(u'T') && !c.take(u't') && !c.take(u' ')) return std::nullopt;
        const auto h = c.digits(2);
        if (!h) return std::nullopt;
        hour = *h;
        // Minutes are optional: "T12" gives 12:00, but a colon with nothing after it is refused.
        // Seconds follow a second colon in the extended form, or a digit right after the minutes
        // in the basic form.
        const bool colon = c.take(u':');
        if (auto m = c.digits(2)) {
            minute = *m;
            const bool hasSeconds = colon ? c.take(u':') : c.peek().isDigit();
            if (hasSeconds) {
                const auto sec = c.digits(2);
                if (!sec) return std::nullopt;
                second = *sec;
                // A point or a comma starts the fraction; only its first six digits count, the
                // rest are read and dropped, and a short fraction is scaled up, so ".5" gives
                // 500000 microseconds.
                if (c.take(u'.') || c.take(u',')) {
                    int count = 0;
                    while (!c.atEnd() && c.peek() >= u'0' && c.peek() <= u'9') {
                        if (count < 6) micro = micro * 10 + (c.peek().unicode() - u'0');
                        ++count;
                        ++c.i;
                    }
                    if (count == 0) return std::nullopt;
                    for (int k = count; k < 6; ++k) micro *= 10;
                }
            }
        } else if (colon) {
            return std::nullopt;
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (c.take(u'Z') || c.take(u'z')) {
            utc = true;
        } else if (c.peek() == u'+' || c.peek() == u'-') {
            const int sign = c.peek() == u'-' ? -1 : 1;
            ++c.i;
            const auto oh = c.digits(2);
            if (!oh) return std::nullopt;
            int om = 0;
            // Offset minutes are optional at the end of the text and the colon before them is
            // optional, so +05, +0530 and +05:30 all parse.
            if (!c.atEnd()) {
                c.take(u':');
                const auto m = c.digits(2);
                if (!m) return std::nullopt;
                om = *m;
            }
            if (*oh > 23 || om > 59) return std::nullopt;
            utc = true;
            offsetMinutes = sign * (*oh * 60 + om);
        }
    }
    if (!c.atEnd()) return std::nullopt;

    DateTime result = fromFields(*year, *month, *day, hour, minute, second, micro, utc);
    // Subtracting the offset turns the written reading into UTC: +05:30 is 330 minutes, so
    // 12:00+05:30 is stored as 06:30Z.
    result.wallMicros_ -= offsetMinutes * 60 * kMicrosPerSecond;
    // An offset can carry the first or last hours of the four-digit years out of them, where
    // the written form could not hold the time and it would not read back.
    if (result.year() < 0 || result.year() > 9999) return std::nullopt;
    return result;
}

// Each accessor rebuilds the date from the count; floorDiv keeps negative counts on the right day.
int DateTime::year() const {
    return static_cast<int>(civilFromDays(floorDiv(wallMicros_, kMicrosPerDay)).year);
}
int DateTime::month() const {
    return static_cast<int>(civilFromDays(floorDiv(wallMicros_, kMicrosPerDay)).month);
}
int DateTime::day() const {
    return static_cast<int>(civilFromDays(floorDiv(wallMicros_, kMicrosPerDay)).day);
}

namespace {
// The remainder is always within one day: a count of -1 gives 23:59:59.999999 of the day before.
std::int64_t microsOfDay(std::int64_t wall) {
    return wall - floorDiv(wall, kMicrosPerDay) * kMicrosPerDay;
}
}  // namespace

int DateTime::hour() const {
    return static_cast<int>(microsOfDay(wallMicros_) / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(microsOfDay(wallMicros_) / (60 * kMicrosPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(microsOfDay(wallMicros_) / kMicrosPerSecond % 60);
}
int DateTime::microsecond() const {
    return static_cast<int>(microsOfDay(wallMicros_) % kMicrosPerSecond);
}

QString DateTime::toIsoString() const {
    const Civil date = civilFromDays(floorDiv(wallMicros_, kMicrosPerDay));
    const int micro = microsecond();
    QString out =
        QString::asprintf("%04lld-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<long long>(date.year),
                          date.month, date.day, hour(), minute(), second(), micro / 1000);
    // Milliseconds are always written, the last three microsecond digits only when non-zero:
    // 123456 gives .123456, 123000 gives .123.
    if (micro % 1000 != 0) out += QString::asprintf("%03d", micro % 1000);
    if (utc_) out += u'Z';
    return out;
}

std::int64_t DateTime::toEpochMicros() const {
    // A UTC count already is epoch microseconds; a local one is read by Qt as that date and time
    // in the machine's zone, and the microseconds are added back.
    if (utc_) return wallMicros_;
    const Civil date = civilFromDays(floorDiv(wallMicros_, kMicrosPerDay));
    const QDateTime local(QDate(static_cast<int>(date.year), static_cast<int>(date.month),
                                static_cast<int>(date.day)),
                          QTime(hour(), minute(), second()), Qt::LocalTime);
    return local.toSecsSinceEpoch() * kMicrosPerSecond + microsecond();
}

DateTime DateTime::toLocal() const {
    // Qt converts at millisecond precision; the full microseconds of the second are then restored
    // from the stored count.
    if (!utc_) return *this;
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(floorDiv(wallMicros_, 1000), Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    return fromFields(
        d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
        static_cast<int>(wallMicros_ - floorDiv(wallMicros_, kMicrosPerSecond) * kMicrosPerSecond));
}

}  // namespace kestrova
