#pragma once
// The locale the program writes dates and times in. The interface is German, so a date reads
// "13.12.26", not "13 Dec 2026", whatever locale the system runs with (C, English, ...).

#include <QDate>
#include <QLocale>
#include <QString>

namespace orvo {

// The user's locale when it is a German one (de_AT, de_CH keep their ways), else German.
QLocale programLocale();

// A date in the program locale's short format (the report's print and file dates).
QString shortDate(const QDate& date);

}  // namespace orvo
