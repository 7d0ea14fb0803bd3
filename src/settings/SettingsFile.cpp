#include "settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "codec/AnsiCodePage.h"
#include "settings/AtomicFile.h"

namespace orvo {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
// The platform's own convention for settings files; used until the file shows its own.
const QByteArray kDefaultEnding("\r\n");

// Files edited on Linux are UTF-8 without a mark. A Windows-1252 text with non-ASCII letters is
// almost never valid UTF-8 by chance ("Rückruf" in Windows-1252 is not), and a pure-ASCII file
// reads the same both ways, so it stays with the code page.
bool isUtf8WithNonAscii(QByteArrayView bytes) {
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    if (!nonAscii) return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

// Trims only ASCII blanks: a no-break space is part of an entry's text.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

QString unquote(const QString& value) {
    const bool quoted =
        value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - 2) : value;
}

// Quotes a value that trimming or unquoting would otherwise change on the way back.
QString quoteIfNeeded(const QString& value) {
    const bool changesOnRead = trimBlanks(value) != value || unquote(value) != value;
    return changesOnRead ? u'"' + value + u'"' : value;
}

bool hasLineBreakOrNul(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

bool isCommentStart(QChar c) { return c == u';' || c == u'#'; }

bool isValidSectionName(const QString& name) {
    return !name.isEmpty() && !hasLineBreakOrNul(name) && !name.contains(u']');
}

bool isValidKeyName(const QString& name) {
    return !name.isEmpty() && !hasLineBreakOrNul(name) && !name.contains(u'=') &&
           name.front() != u'[' && !isCommentStart(name.front());
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

SettingsFile::LoadResult SettingsFile::load(const QString& path) {
    *this = SettingsFile();
    QFile file(path);
    if (!file.exists()) return LoadResult::Missing;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return LoadResult::Unreadable;
    *this = fromBytes(bytes);
    return LoadResult::Loaded;
}

SettingsFile SettingsFile::fromBytes(const QByteArray& bytes) {
    SettingsFile settings;
    QByteArrayView rest(bytes);
    if (rest.startsWith(kUtf8Bom)) {
        settings.utf8_ = settings.bom_ = true;
        rest = rest.sliced(kUtf8Bom.size());
    } else {
        settings.utf8_ = isUtf8WithNonAscii(rest);
    }
    while (!rest.isEmpty()) {
        const qsizetype newline = rest.indexOf('\n');
        if (newline < 0) {
            settings.lines_.push_back(settings.parseLine(rest.toByteArray(), {}));
            break;
        }
        const bool crlf = newline > 0 && rest[newline - 1] == '\r';
        const qsizetype textLength = crlf ? newline - 1 : newline;
        settings.lines_.push_back(settings.parseLine(rest.first(textLength).toByteArray(),
                                                     crlf ? kDefaultEnding : QByteArray("\n")));
        rest = rest.sliced(newline + 1);
    }
    return settings;
}

QByteArray SettingsFile::toBytes() const {
    QByteArray bytes = bom_ ? kUtf8Bom : QByteArray();
    for (const Line& line : lines_) bytes += line.raw + line.ending;
    return bytes;
}

bool SettingsFile::save(const QString& path) const { return writeWholeFile(path, toBytes()); }

bool SettingsFile::hasSection(const QString& section) const {
    return findSection(section).has_value();
}

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    const int index = findKey(*range, key);
    if (index < 0) return std::nullopt;
    return lines_[size_t(index)].value;
}

std::optional<QHash<QString, QString>> SettingsFile::sectionValues(const QString& section) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    QHash<QString, QString> values;
    for (int i = range->begin; i < range->end; ++i) {
        const Line& line = lines_[size_t(i)];
        if (line.kind != LineKind::Key) continue;
        const QString folded = line.name.toCaseFolded();
        if (!values.contains(folded)) values.insert(folded, line.value);
    }
    return values;
}

bool SettingsFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    const QString stored = quoteIfNeeded(value);
    if (!isValidSectionName(sectionName) || !isValidKeyName(keyName) || hasLineBreakOrNul(value))
        return false;
    if (!canEncode(sectionName) || !canEncode(keyName) || !canEncode(stored)) return false;

    const std::vector<Line> before = lines_;
    placeValue(sectionName, keyName, stored);
    // A file without a byte order mark is read as UTF-8 when all of it is valid UTF-8 with
    // something beyond ASCII: code-page bytes that happen to be valid UTF-8 ("Ã¤") would turn
    // the whole file into UTF-8 on the next read, and its texts into other texts.
    if (!utf8_ && isUtf8WithNonAscii(toBytes())) {
        lines_ = before;
        return false;
    }
    return true;
}

void SettingsFile::placeValue(const QString& sectionName, const QString& keyName, const QString& stored) {
    const auto range = findSection(sectionName);
    if (!range) {
        if (!lines_.empty() && !trimBlanks(decode(lines_.back().raw)).isEmpty())
            insertLine(int(lines_.size()), QString());
        insertLine(int(lines_.size()), u'[' + sectionName + u']');
        insertLine(int(lines_.size()), keyName + u'=' + stored);
        return;
    }
    const int index = findKey(*range, keyName);
    if (index < 0) {
        const int after = lastKeyLine(*range);
        insertLine((after >= 0 ? after : range->begin - 1) + 1, keyName + u'=' + stored);
        return;
    }
    // Keep the line's own spelling and spacing up to the value; '=' is one byte in both
    // encodings, so the raw prefix ends where the decoded one does.
    Line& line = lines_[size_t(index)];
    qsizetype valueStart = line.raw.indexOf('=') + 1;
    while (valueStart < line.raw.size() && isBlank(QLatin1Char(line.raw[valueStart]))) ++valueStart;
    line = parseLine(line.raw.left(valueStart) + encode(stored), line.ending);
}

QString SettingsFile::decode(const QByteArray& raw) const {
    return utf8_ ? QString::fromUtf8(raw) : fromAnsi(raw);
}

QByteArray SettingsFile::encode(const QString& text) const {
    return utf8_ ? text.toUtf8() : toAnsi(text);
}

bool SettingsFile::canEncode(const QString& text) const { return decode(encode(text)) == text; }

SettingsFile::Line SettingsFile::parseLine(QByteArray raw, QByteArray ending) const {
    Line line;
    line.raw = std::move(raw);
    line.ending = std::move(ending);
    const QString text = trimBlanks(decode(line.raw));
    if (text.isEmpty() || isCommentStart(text.front())) return line;
    if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        line.kind = LineKind::Section;
        line.name = trimBlanks(close < 0 ? text.mid(1) : text.mid(1, close - 1));
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0) return line;
    line.name = trimBlanks(text.left(equals));
    line.kind = LineKind::Key;
    line.value = unquote(trimBlanks(text.mid(equals + 1)));
    return line;
}

std::optional<SettingsFile::Range> SettingsFile::findSection(const QString& section) const {
    const QString name = trimBlanks(section);
    const int count = int(lines_.size());
    for (int i = 0; i < count; ++i) {
        const Line& line = lines_[size_t(i)];
        if (line.kind != LineKind::Section || !sameName(line.name, name)) continue;
        int end = i + 1;
        while (end < count && lines_[size_t(end)].kind != LineKind::Section) ++end;
        return Range{i + 1, end};
    }
    return std::nullopt;
}

int SettingsFile::findKey(const Range& range, const QString& key) const {
    const QString name = trimBlanks(key);
    for (int i = range.begin; i < range.end; ++i) {
        const Line& line = lines_[size_t(i)];
        if (line.kind == LineKind::Key && sameName(line.name, name)) return i;
    }
    return -1;
}

int SettingsFile::lastKeyLine(const Range& range) const {
    for (int i = range.end - 1; i >= range.begin; --i) {
        if (lines_[size_t(i)].kind == LineKind::Key) return i;
    }
    return -1;
}

QByteArray SettingsFile::newLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.ending.isEmpty()) return line.ending;
    }
    return kDefaultEnding;
}

void SettingsFile::insertLine(int index, const QString& text) {
    const QByteArray ending = newLineEnding();
    // A last line without an ending gets one, or the new line would run on from it.
    if (index > 0 && lines_[size_t(index - 1)].ending.isEmpty())
        lines_[size_t(index - 1)].ending = ending;
    lines_.insert(lines_.begin() + index, parseLine(encode(text), ending));
}

}  // namespace orvo
