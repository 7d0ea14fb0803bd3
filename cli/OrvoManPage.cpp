/*
 * Builds the roff manual page by filling named placeholders in a template. Each global option and
 * each command becomes a tagged paragraph, the exit status text becomes prose with its label
 * removed, and the version comes from the build's version macro. Nothing is written to `out`
 * unless the template fills.
 */
#include "OrvoManPage.h"

#include "Usage.h"
#include "texts/ManPage.h"

namespace orvo::cli {
namespace {

QString optionsPart() {
    QString roff;
    for (const OptionHelp& option : kGlobalOptions) {
        QString names = QString::fromUtf8(option.names);
        // An option that takes a value shows its value name after a space, e.g. "--opt VALUE".
        if (option.value) names += u' ' + QString::fromUtf8(option.value);
        roff += man::tagged(man::usage(names), sentence(option.text));
    }
    return roff;
}

QString commandsPart(std::span<const CommandEntry> commands) {
    QString roff;
    for (const CommandEntry& command : commands) {
        QString text = sentence(command.summary);
        // A command's details follow its summary as a separate paragraph after a blank line.
        if (command.details) text += QStringLiteral("\n\n") + QString::fromUtf8(command.details);
        roff += man::tagged(man::usage(QString::fromUtf8(command.synopsis)), text);
    }
    return roff;
}

}  // namespace

bool printManPage(QTextStream& out, QTextStream& err, std::span<const CommandEntry> commands,
                  const QString& templatePath) {
    QString exitStatus = QString::fromUtf8(kExitStatusText);
    // The leading "Exit status: " label is removed so the section holds only the statuses
    // themselves.
    exitStatus.remove(QStringLiteral("Exit status: "));
    QString page;
    QString error;
    const bool filled = man::fillTemplate(templatePath,
                                          {{QStringLiteral("VERSION"), QStringLiteral(ORVO_VERSION_TEXT)},
                                           {QStringLiteral("SYNOPSIS"), man::usage(kProgramSynopsis)},
                                           {QStringLiteral("OPTIONS"), optionsPart()},
                                           {QStringLiteral("COMMANDS"), commandsPart(commands)},
                                           {QStringLiteral("EXITSTATUS"), man::prose(exitStatus)}},
                                          page, error);
    // On failure only the reason is printed, never a partial page.
    if (!filled) {
        err << "orvo --man-page: " << error << "\n";
        return false;
    }
    out << page;
    return true;
}

}  // namespace orvo::cli
