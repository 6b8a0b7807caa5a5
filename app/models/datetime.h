#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova {

// A wall-clock date-time with microsecond precision, either local (no zone) or UTC.
// Stored as written: the local fields are never converted, so a time reads back exactly
// as it was saved whatever the machine's time zone.
class DateTime {
  public:
    DateTime() = default;

    static DateTime now();
    static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0, int microsecond = 0, bool utc = false);
    // ISO 8601 date or date-time, with or without a zone; none when the text is not one.
    static std::optional<DateTime> parse(const QString& text);

    // "YYYY-MM-DDTHH:MM:SS.mmm", three more digits when the microseconds are not zero,
    // and "Z" for a UTC time.
    QString toIsoString() const;

    bool isUtc() const { return utc_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // Microseconds since the Unix epoch, reading a local time in the machine's time zone.
    std::int64_t toEpochMicros() const;
    // The same instant as a local time.
    DateTime toLocal() const;

    bool operator==(const DateTime&) const = default;

  private:
    DateTime(std::int64_t wallMicros, bool utc) : wallMicros_(wallMicros), utc_(utc) {}

    // Microseconds of the wall-clock reading since 1970-01-01T00:00 in the proleptic
    // Gregorian calendar, without any zone conversion.
    std::int64_t wallMicros_ = 0;
    bool utc_ = false;
};

}  // namespace kestrova
