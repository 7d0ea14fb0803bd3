/*
 * Prints the command line's help texts and its usage errors to a given stream. printOverview lists
 * the global options and then one line per command, padding each part to a fixed column.
 * printCommandHelp gives one command its synopsis and its summary, which sentence turns into a
 * sentence, and then its details. asksForHelp and usageError are what a command calls to show its
 * help or to stop on bad arguments.
 */
#include "Usage.h"

#include "ExitStatus.h"

namespace orvo::cli {
namespace {

// Column in which a command's summary starts: two spaces of indent plus the synopsis padded to 30
// characters put it at column 32.
constexpr int kSynopsisColumn = 30;
// Column in which an option's text starts. Two spaces, the names padded to 14 characters and one
// space make 17, so "--port PATH" (11 characters) gets 3 padding spaces.
constexpr int kOptionColumn = 17;

}  // namespace

// The texts are UTF-8 C strings, converted with QString::fromUtf8 before they are padded, so
// widths are counted in characters, not bytes.
void printOverview(QTextStream& stream, std::span<const CommandEntry> commands) {
    stream << "Usage: " << kProgramSynopsis << "\n"
              "       orvo COMMAND --help     the usage of one command\n"
              "       orvo --version\n\n"
              "Options:\n";
    // Names longer than 14 characters are not cut, because leftJustified keeps the whole string,
    // so their text starts further right than column 17.
    for (const OptionHelp& option : kGlobalOptions) {
        const QString names = QString::fromUtf8(option.names) +
                              (option.value ? QStringLiteral(" ") + QString::fromUtf8(option.value) : QString());
        // Indent plus padded names plus the separating space make the continuation indent of
        // kOptionColumn spaces below line up with the text's first line.
        stream << "  " << names.leftJustified(kOptionColumn - 3) << " ";
        // Continuation lines of the text stay in its column.
        stream << QString::fromUtf8(option.text).replace(u'\n', QStringLiteral("\n") + QString(kOptionColumn, u' '))
               << "\n";
    }
    stream << "\nCommands:\n";
    for (const CommandEntry& command : commands) {
        const QString synopsis = QString::fromUtf8(command.synopsis);
        // Example: "dump FILE [--json]" has 18 characters and gets 12 spaces, so its summary
        // starts at column 32. A synopsis of 29 characters or more breaks the line instead, so at
        // least two spaces always separate it from its summary.
        stream << "  " << synopsis;
        // A long synopsis puts its summary on the next line, in the summary column.
        if (synopsis.size() >= kSynopsisColumn - 1) stream << "\n" << QString(kSynopsisColumn + 2, u' ');
        else stream << QString(kSynopsisColumn - synopsis.size(), u' ');
        stream << command.summary << "\n";
    }
    stream << "\n" << kExitStatusText << "\n";
}

// The synopsis follows kProgramSynopsisPrefix, so the global options appear before the command.
// Details are optional and print only when the entry has them.
void printCommandHelp(QTextStream& stream, const CommandEntry& command) {
    stream << "Usage: " << kProgramSynopsisPrefix << command.synopsis << "\n\n" << sentence(command.summary) << "\n";
    if (command.details) stream << "\n" << command.details << "\n";
}

// Example: "restart the unit" becomes "Restart the unit.". An empty summary gives just ".".
QString sentence(const char* summary) {
    QString text = QString::fromUtf8(summary);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text + u'.';
}

// The flags are looked for anywhere in the list, so a "-h" given as another option's value also
// counts as asking for help.
bool asksForHelp(const QStringList& args) {
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// Every usage error ends with a pointer to the command's own help, and the caller is expected to
// return the status unchanged.
int usageError(CommandContext& context, const char* command, const QString& message) {
    context.err << "orvo " << command << ": " << message << "; see orvo " << command << " --help\n";
    return kExitUsage;
}

}  // namespace orvo::cli
