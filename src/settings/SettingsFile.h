#pragma once
// A settings file in the Windows section/key/value text format, read and written the way the
// platform's settings functions treat it (not as QSettings does: that would split values at
// commas, cut them at ';', re-sort keys and drop comments).
//
// Reading: section and key names are compared without regard to case and only the first section
// or key of a name counts; blanks around names and values are trimmed, then one pair of matching
// quotes (" or ') around a value is removed. Lines starting with ';' or '#' are comments.
// Writing one key changes that key's line alone; every other byte of the file is kept, line
// endings included. The text is UTF-8 when the file starts with a UTF-8 BOM, or when it has no
// BOM and its bytes are valid UTF-8 with some non-ASCII character in them; otherwise it is
// Windows-1252. A file is written back in the encoding it was read in.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace orvo {

class SettingsFile {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    // A missing file loads as an empty document, so that a later save creates it; an unreadable
    // one (a directory, no permission) leaves an empty document that must not be saved over it.
    LoadResult load(const QString& path);
    static SettingsFile fromBytes(const QByteArray& bytes);

    QByteArray toBytes() const;
    // Atomic: a failed save leaves the previous file as it was.
    bool save(const QString& path) const;

    bool hasSection(const QString& section) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Every key of a section with its value, keyed by the case-folded key name; nullopt when
    // the section is missing. Lets a caller look up many keys with one pass over the file.
    std::optional<QHash<QString, QString>> sectionValues(const QString& section) const;

    // Sets one key, adding it at the end of its section, or a new section at the end of the
    // file. A value that would not read back as given is written in quotes. False, and nothing
    // changes, for an empty name, a line break or NUL in any part, a section name with ']', a
    // key name with '=' or starting with '[', ';' or '#', or a text the file's encoding lacks;
    // also for a text whose bytes in a file of the system's code page would make the whole
    // file read as UTF-8 (and so every non-ASCII text of it as another text).
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray raw;     // as in the file, without its line ending
        QByteArray ending;  // "\r\n", "\n", or empty for a last line without one
        LineKind kind = LineKind::Other;
        QString name;       // section or key name, trimmed
        QString value;      // a key's value, trimmed and unquoted
    };
    struct Range {
        int begin;  // first line after the section header
        int end;    // the next section header or the end of the file
    };

    QString decode(const QByteArray& raw) const;
    QByteArray encode(const QString& text) const;
    bool canEncode(const QString& text) const;
    Line parseLine(QByteArray raw, QByteArray ending) const;
    std::optional<Range> findSection(const QString& section) const;
    int findKey(const Range& range, const QString& key) const;
    int lastKeyLine(const Range& range) const;
    QByteArray newLineEnding() const;
    void insertLine(int index, const QString& text);
    // setValue once the names and the value were found fit.
    void placeValue(const QString& section, const QString& key, const QString& stored);

    bool utf8_ = false;
    bool bom_ = false;
    std::vector<Line> lines_;
};

}  // namespace orvo
