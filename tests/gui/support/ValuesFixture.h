#pragma once
// A small value lists file for editor tests: a few sections with gaps in their codes, and
// sections left out on purpose (AutoAnswer, ConnectionMode) so their lists stay empty.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace orvo::testing {

inline const QByteArray kFixtureValues =
    "[AlarmType]\r\n0=Kein Alarm\r\n1=Handsender\r\n2=Tuerkontakt\r\n3=<END>\r\n"
    "[Sequence]\r\n0=keine\r\n1=Sequenz 1\r\n2=Sequenz 2\r\n3=Sequenz 3\r\n4=Sequenz 4\r\n5=Sequenz 5\r\n"
    "6=Sequenz 6\r\n7=Sequenz 7\r\n8=Sequenz 8\r\n9=<END>\r\n"
    "[Protocol]\r\n0=Sprache\r\n1=SMS/MPTP\r\n2=<EMPTY>\r\n5=Tonruf\r\n6=<END>\r\n"
    "[NoYes]\r\n0=Nein\r\n1=Ja\r\n2=<END>\r\n"
    "[WhiteListMode]\r\n0=Aus\r\n1=Ortung\r\n2=Rufe\r\n3=Ortung und Rufe\r\n4=<END>\r\n"
    "[WhiteListAction]\r\n0=Ablehnen\r\n1=Annehmen\r\n2=<END>\r\n"
    "[SignalVolume]\r\n0=Leise\r\n1=Laut\r\n2=<END>\r\n"
    "[HandsetVolume]\r\n0=Leise\r\n1=Laut\r\n2=<END>\r\n"
    "[HandsfreeVolume]\r\n0=Leise\r\n1=Laut\r\n2=<END>\r\n"
    "[BatteryLowLevel]\r\n0=10 %\r\n1=20 %\r\n2=<END>\r\n"
    "[PreCallSignalType]\r\n0=Ton\r\n1=Sprache\r\n2=<END>\r\n"
    "[AreaTrackingAlarmInOut]\r\n0=Innerhalb\r\n1=Ausserhalb\r\n2=<END>\r\n"
    "[ManDownAlert]\r\n0=Liegend\r\n1=Liegend und still\r\n2=<END>\r\n";

// Writes `content` as Values.ini into `directory`; false when the file cannot be written.
inline bool writeValuesIni(const QString& directory, const QByteArray& content = kFixtureValues) {
    QFile file(QDir(directory).filePath(QStringLiteral("Values.ini")));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace orvo::testing
