#pragma once
// The programs' manual pages, made at build time from the tables that print their --help, so
// a page never lacks a command or an option: the help texts set in roff, and the page's
// template (its prose) with the generated parts put in.

#include <QList>
#include <QPair>
#include <QString>

namespace orvo::man {

// Plain text for roff: backslashes, hyphens and a leading dot or quote made literal.
QString escaped(const QString& text);

// A usage line: the command word and the options bold, placeholders (FILE, OUT.pdf, NNNN)
// italic, brackets, bars and values roman.
QString usage(const QString& text);

// Help text as it is printed (lines of at most 100 characters, blank lines between paragraphs)
// as roff paragraphs: lines of a paragraph flow together, a line starting with "-" (an option
// explained) starts a line of its own. `paragraph` is the request that starts each paragraph after the
// first (".PP", or ".IP" inside a tagged entry).
QString prose(const QString& text, const char* paragraph = ".PP");

// One entry of a list: the tag (already roff) and its text.
QString tagged(const QString& tag, const QString& text);

// The page: the template with each "@NAME@" replaced by its part; false with `error` set when
// the template cannot be read or a placeholder has no part.
bool fillTemplate(const QString& templatePath, const QList<QPair<QString, QString>>& parts, QString& page,
                  QString& error);

}  // namespace orvo::man
