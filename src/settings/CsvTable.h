#pragma once
// A table in a CSV file as spreadsheets save it: UTF-8 (with or without a byte order mark), one
// header line, fields separated by ";" or "," (whichever the header line uses), a field in double
// quotes may hold the separator, line breaks and doubled quotes. Blank lines are passed over.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvo {

struct CsvTable {
    QStringList header;
    std::vector<QStringList> rows;  // each with as many fields as the header
    std::vector<int> rowLines;      // the file's line on which each row begins, from 1
};

// False with the reason, in the user's words, when the text is no such table.
bool parseCsvTable(const QString& text, CsvTable& table, QString& error);

}  // namespace orvo
