#include "Usage.h"

#include "ExitStatus.h"

namespace orvo::cli {
namespace {

constexpr int kSynopsisColumn = 30;

}  // namespace

void printOverview(QTextStream& stream, std::span<const CommandEntry> commands) {
    stream << "Usage: orvo [--port PATH] [--app-dir DIR] [-v] COMMAND ...\n"
              "       orvo COMMAND --help     the usage of one command\n"
              "       orvo --version\n\n"
              "Options:\n"
              "  --port PATH    the unit's device (serial device, emulator terminal, or hid:PATH);\n"
              "                 ORVO_PORT does the same; without either the unit is searched for\n"
              "  --app-dir DIR  the value lists and chosen connection of the desktop program's\n"
              "                 application directory instead of the program's own\n"
              "  -v, --verbose  trace the link and the transfers on standard error\n\n"
              "Commands:\n";
    for (const CommandEntry& command : commands) {
        const QString synopsis = QString::fromUtf8(command.synopsis);
        stream << "  " << synopsis;
        // A long synopsis puts its summary on the next line, in the summary column.
        if (synopsis.size() >= kSynopsisColumn - 1) stream << "\n" << QString(kSynopsisColumn + 2, u' ');
        else stream << QString(kSynopsisColumn - synopsis.size(), u' ');
        stream << command.summary << "\n";
    }
    stream << "\nExit status: 0 done; 1 the unit failed (diff: the configurations differ); 2 a\n"
              "configuration or a question was refused; 64 wrong usage; 66 an input file is missing or\n"
              "unreadable; 73 an output file could not be written.\n";
}

void printCommandHelp(QTextStream& stream, const CommandEntry& command) {
    QString summary = QString::fromUtf8(command.summary);
    if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
    stream << "Usage: orvo [--port PATH] [--app-dir DIR] [-v] " << command.synopsis << "\n\n" << summary << ".\n";
    if (command.details) stream << "\n" << command.details << "\n";
}

bool asksForHelp(const QStringList& args) {
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

int usageError(CommandContext& context, const char* command, const QString& message) {
    context.err << "orvo " << command << ": " << message << "; see orvo " << command << " --help\n";
    return kExitUsage;
}

}  // namespace orvo::cli
