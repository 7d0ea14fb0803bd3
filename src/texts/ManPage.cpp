#include "texts/ManPage.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace orvo::man {

QString escaped(const QString& text) {
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\') result += QStringLiteral("\\e");
        else if (c == u'-') result += QStringLiteral("\\-");
        else result += c;
    }
    // A line that starts with a dot or a quote would be read as a request.
    if (result.startsWith(u'.') || result.startsWith(u'\'')) result.prepend(QStringLiteral("\\&"));
    return result;
}

QString usage(const QString& text) {
    // Options bold, placeholders (a word that starts with a capital) italic, the command word
    // (the first) bold; values, brackets and bars roman.
    static const QRegularExpression word(QStringLiteral(R"((--?[A-Za-z][\w-]*)|([A-Z][\w.,:-]*)|([a-z][\w-]*))"));
    QString result;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += escaped(text.mid(at, match.capturedStart() - at));
        const QString found = escaped(match.captured());
        const bool bold = match.capturedLength(1) > 0 || (at == 0 && match.capturedStart() == 0 && match.capturedLength(3) > 0);
        if (bold) result += QStringLiteral("\\fB") + found + QStringLiteral("\\fR");
        else if (match.capturedLength(2) > 0) result += QStringLiteral("\\fI") + found + QStringLiteral("\\fR");
        else result += found;
        at = match.capturedEnd();
    }
    return result + escaped(text.mid(at));
}

QString prose(const QString& text, const char* paragraph) {
    QStringList out;
    bool startOfParagraph = true;
    bool firstParagraph = true;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            startOfParagraph = true;
            continue;
        }
        if (startOfParagraph) {
            if (!firstParagraph) out << QString::fromLatin1(paragraph);
            firstParagraph = false;
            startOfParagraph = false;
        } else if (trimmed.startsWith(u'-')) {
            out << QStringLiteral(".br");
        }
        out << escaped(trimmed);
    }
    return out.join(u'\n');
}

QString tagged(const QString& tag, const QString& text) {
    return QStringLiteral(".TP\n") + tag + u'\n' + prose(text, ".IP") + u'\n';
}

bool fillTemplate(const QString& templatePath, const QList<QPair<QString, QString>>& parts, QString& page,
                  QString& error) {
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(templatePath, file.errorString());
        return false;
    }
    page = QString::fromUtf8(file.readAll());
    for (const auto& [name, roff] : parts) page.replace(u'@' + name + u'@', roff);
    static const QRegularExpression left(QStringLiteral("@[A-Z]+@"));
    const QRegularExpressionMatch match = left.match(page);
    if (match.hasMatch()) {
        error = QStringLiteral("%1: nothing for %2").arg(templatePath, match.captured());
        return false;
    }
    return true;
}

}  // namespace orvo::man
