#include "settings/CsvTable.h"

#include <algorithm>

#include "codec/AnsiCodePage.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kNoHeaderId = 20752;
constexpr int kDoubleColumnId = 20753;
constexpr int kFieldCountId = 20754;
constexpr int kBadUtf8Id = 20767;
constexpr int kBadUtf16Id = 20768;
constexpr int kOpenQuoteId = 20769;

// The separator the header line uses most outside quotes; ";" when it uses none, and on a tie
// ";" before a tab before ",".
QChar separatorOf(QStringView text) {
    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"') quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r')) break;
        else if (!quoted && c == u';') ++semicolons;
        else if (!quoted && c == u'\t') ++tabs;
        else if (!quoted && c == u',') ++commas;
    }
    if (semicolons >= tabs && semicolons >= commas) return u';';
    return tabs >= commas ? QChar(u'\t') : QChar(u',');
}

// The length of the UTF-8 sequence at `i`, or 0 when it is not a valid one (overlong forms,
// surrogates and values above U+10FFFF included).
int utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
    const auto byte = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0u; };
    const uint lead = byte(i);
    if (lead < 0x80) return 1;
    int length = 0;
    uint low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        const uint next = byte(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// The offset of the first byte that is no UTF-8, or -1.
qsizetype firstInvalidUtf8(const QByteArray& bytes, qsizetype from) {
    for (qsizetype i = from; i < bytes.size();) {
        const int length = utf8SequenceAt(bytes, i);
        if (length == 0) return i;
        i += length;
    }
    return -1;
}

int lineAtByte(const QByteArray& bytes, qsizetype offset) {
    return int(std::count(bytes.begin(), bytes.begin() + offset, '\n')) + 1;
}

// UTF-16 after its byte order mark; false with the line of an odd end or a lone surrogate.
bool decodeUtf16(const QByteArray& bytes, bool bigEndian, QString& text, QString& error) {
    const qsizetype units = (bytes.size() - 2) / 2;
    text.resize(units);
    for (qsizetype k = 0; k < units; ++k) {
        const uchar a = uchar(bytes[2 + 2 * k]), b = uchar(bytes[3 + 2 * k]);
        text[k] = QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
    }
    auto lineAt = [&](qsizetype k) { return int(std::count(text.begin(), text.begin() + k, QChar(u'\n'))) + 1; };
    if (bytes.size() % 2 != 0) {
        error = formatText(kBadUtf16Id, {lineAt(units)});
        return false;
    }
    for (qsizetype k = 0; k < units; ++k) {
        const QChar c = text[k];
        if (c.isHighSurrogate() && k + 1 < units && text[k + 1].isLowSurrogate()) {
            ++k;
        } else if (c.isSurrogate()) {
            error = formatText(kBadUtf16Id, {lineAt(k)});
            return false;
        }
    }
    return true;
}

struct Record {
    QStringList fields;
    int line = 0;
};

// Every record of the text; a record of one empty field is a blank line. False with the line of
// a quoted field that is never closed.
bool splitRecords(QStringView text, QChar separator, std::vector<Record>& records, QString& error) {
    Record record{{}, 1};
    QString field;
    bool quoted = false;
    bool fieldStarted = false;  // a quote opens a quoted field only as its first character
    int line = 1;
    int quoteLine = 0;
    auto endField = [&] {
        record.fields << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        if (record.fields.size() > 1 || !record.fields.first().trimmed().isEmpty()) records.push_back(std::move(record));
        record = Record{{}, line};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n') ++line;
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ++line;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        error = formatText(kOpenQuoteId, {quoteLine});
        return false;
    }
    if (!field.isEmpty() || !record.fields.isEmpty()) endRecord();
    return true;
}

}  // namespace

bool decodeCsvText(const QByteArray& bytes, QString& text, QString& error) {
    if (bytes.startsWith("\xFF\xFE")) return decodeUtf16(bytes, false, text, error);
    if (bytes.startsWith("\xFE\xFF")) return decodeUtf16(bytes, true, text, error);
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const qsizetype invalid = firstInvalidUtf8(bytes, utf8Mark ? 3 : 0);
    if (invalid < 0) {
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(utf8Mark ? 3 : 0));
        return true;
    }
    // A file that says it is UTF-8 is held to it; without the mark it is Windows-1252.
    if (utf8Mark) {
        error = formatText(kBadUtf8Id, {lineAtByte(bytes, invalid)});
        return false;
    }
    text = fromAnsi(bytes);
    return true;
}

bool parseCsvTable(const QString& input, CsvTable& table, QString& error) {
    const QStringView text = input.startsWith(QChar(0xFEFF)) ? QStringView(input).sliced(1) : QStringView(input);
    std::vector<Record> records;
    if (!splitRecords(text, separatorOf(text), records, error)) return false;
    if (records.empty()) {
        error = lookupText(kNoHeaderId);
        return false;
    }
    table = CsvTable{};
    for (const QString& name : records.front().fields) {
        const QString column = name.trimmed();
        if (table.header.contains(column)) {
            error = formatText(kDoubleColumnId, {column});
            return false;
        }
        table.header << column;
    }
    table.rows.reserve(records.size() - 1);
    table.rowLines.reserve(records.size() - 1);
    for (size_t r = 1; r < records.size(); ++r) {
        if (records[r].fields.size() != table.header.size()) {
            error = formatText(kFieldCountId, {records[r].line, int(records[r].fields.size()), int(table.header.size())});
            return false;
        }
        table.rows.push_back(std::move(records[r].fields));
        table.rowLines.push_back(records[r].line);
    }
    return true;
}

}  // namespace orvo
