#pragma once
// A table in a CSV file as spreadsheets save it: UTF-8 (with or without a byte order mark),
// UTF-16 with its byte order mark ("Unicode-Text"), or, when the bytes are no UTF-8, Windows-1252
// (the "CSV (Trennzeichen-getrennt)" of German spreadsheets). One header line; fields separated
// by ";", "," or a tab, whichever the header line uses most. A field that begins with a double
// quote may hold the separator, line breaks and doubled quotes; a quote inside a field that does
// not begin with one is kept as written. Blank lines are passed over.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvo {

struct CsvTable {
    QStringList header;
    std::vector<QStringList> rows;  // each with as many fields as the header
    std::vector<int> rowLines;      // the file's line on which each row begins, from 1
};

// The file's bytes as text in the encoding they were saved in; false with the line and the
// reason, in the user's words, when they are no text of any of those encodings.
bool decodeCsvText(const QByteArray& bytes, QString& text, QString& error);

// False with the reason, in the user's words, when the text is no such table.
bool parseCsvTable(const QString& text, CsvTable& table, QString& error);

}  // namespace orvo
