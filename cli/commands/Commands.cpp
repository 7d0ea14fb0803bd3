// The commands of orvo, loaded by its launcher (cli/launcher/), which answers --version alone.
//
// This module links Qt Core only: every command here runs without Qt Gui, Widgets or PrintSupport and
// without a display, and a new command belongs in this table too. The one exception is report,
// which draws its pages with the platform's fonts: its entry starts the report helper
// (cli/report-helper/), which alone links Qt Gui and PrintSupport.

#include <QCoreApplication>
#include <cstdio>

#include "BackupSupport.h"
#include "CommandContext.h"
#include "CommandLine.h"
#include "ConfigCommands.h"
#include "DeviceCommands.h"
#include "DevicesCommand.h"
#include "DumpCommand.h"
#include "FieldCommands.h"
#include "ExitStatus.h"
#include "FleetCommand.h"
#include "HistoryCommands.h"
#include "ImportZibCommand.h"
#include "ReportLauncher.h"
#include "settings/FileNameBytes.h"
#include "settings/SystemErrors.h"

using namespace orvo::cli;

namespace {

// Shared as the --help details of info and reboot, which take no arguments of their own and so
// only need to say which unit they talk to.
constexpr char kConnectionDetails[] =
    "The unit is the one named by --port PATH or ORVO_PORT, else the connection chosen in the\n"
    "desktop program when --app-dir names its application directory, else the first unit found\n"
    "(HID first, then the serial converters).";

// The same paragraph for every command that takes a batch of files (joined to each text).
#define BATCH_DETAILS \
    "Several files are done in one run: one line per file on standard output (FILE: what came of\n" \
    "it), the reasons on standard error, the files after a bad one still done; the exit status is\n" \
    "the highest of the files'. A progress bar shows on standard error when it is a terminal."

// Every command: name, synopsis, summary, handler, details for orvo COMMAND --help.
const CommandEntry kCommands[] = {
    {"dump", "dump FILE [--json]", "the records of a configuration file, decoded by kind", runDump,
     "Prints one line per record in stream order. --json prints a JSON document instead, with\n"
     "\"image\": the 1700-byte device image the file gives (hexadecimal)."},
    {"check", "check FILE...", "apply configuration files as the editor does: complete, incomplete or unknown-version",
     runCheck,
     "Prints complete, incomplete or unknown-version; the exit status is 0 only for complete.\n"
     "The value lists are the program's own, or those of --app-dir DIR.\n"
     BATCH_DETAILS},
    {"convert", "convert (FILE -o OUT | FILE... -d OUTDIR)", "configuration files as the editor would save them (format 5)",
     runConvert,
     "Applies the file as the editor does and collects it again; every stored value that is written\n"
     "differently is named on standard error. Nothing is written when the file is incomplete.\n"
     "-d OUTDIR writes OUTDIR/NAME.Orvo for each FILE.\n"
     BATCH_DETAILS},
    {"image", "image (FILE -o OUT | FILE... -d OUTDIR)", "the 1700-byte device image the editor would write to a unit",
     runImage,
     "Applies the file as the editor does and writes the device image that a write to a unit\n"
     "would send (local times, as in the editor). -d OUTDIR writes OUTDIR/NAME.img for each FILE.\n"
     BATCH_DETAILS},
    {"import-zib", "import-zib (FILE.Zib -o OUT.Orvo | FILE.Zib... -d OUTDIR)",
     "a ZIB unit's configuration file taken over on the ZIB template", runImportZib,
     "The template is DefaultZibImport.Orvo of --app-dir DIR, else the program's own. Each setting\n"
     "that could not be taken over is one line on standard error; the file is written all the same\n"
     "(exit 0). A file of another size than a ZIB file's, or values the editor would not keep, are\n"
     "refused (exit 2) and nothing is written. -d OUTDIR writes OUTDIR/NAME.Orvo for each FILE.\n"
     BATCH_DETAILS},
    {"report", "report (FILE -o OUT.pdf | FILE... -d OUTDIR) [--restricted]", "the four-page report as a PDF",
     runReport,
     "The report of the file as the editor prints a file it has just opened, in the full view\n"
     "(MPTP and GPRS shown) unless --restricted. Nothing is written for an incomplete file.\n"
     "-d OUTDIR writes OUTDIR/NAME.pdf for each FILE. Needs no display.\n"
     BATCH_DETAILS},
    {"diff", "diff A.Orvo (B.Orvo | --unit)", "the fields in which two configurations (or a file and the unit) differ",
     runDiff,
     "One line per differing field, named by page and label as the editor names it, with both\n"
     "values as the editor shows them. Exit 0 when equal, 1 when they differ."},
    {"export", "export FILE.Orvo [-o OUT.txt]", "the configuration as text: one line NAME=VALUE per field",
     runExport,
     "One line per field in the editor's page order, named as diff and dump name it\n"
     "(\"Ruftypen: Telefonnummer A\"), with the value the editor shows: a list's entry, ja or nein for\n"
     "a check box, hh:mm for a time; a field of several controls joins their values with \", \".\n"
     "UTF-8; the same configuration always gives the same text, so two exports diff line by line."},
    {"set", "set FILE.Orvo -o OUT.Orvo [NAME=VALUE ...] [--from FIELDS.txt] [--table UNITS.csv --row N]",
     "fields set by name through the editor's controls and checks", runSet,
     "Applies FILE as the editor opens it and sets each field as a person would in the editor: a\n"
     "text typed into its box, ja or nein for a check box, a list entry by its text or its code, with\n"
     "the editor's key, text, range and format checks. --from takes the lines of an export (so an\n"
     "export of B turns any configuration into B); --table and --row take one row of a CSV table\n"
     "whose header names fields (separator ; or ,). Order: --from, the row, then NAME=VALUE.\n"
     "An unknown name, a value a check refuses or a field the view hides ends the command with\n"
     "exit 2, naming the field and the editor's message; nothing is written then."},
    {"info", "info", "the connected unit: identity and technical information", runInfo, kConnectionDetails},
    {"devices", "devices", "the attached units and serial converters, one line each", runDevices,
     "One line per device, its fields separated by tabs: the connection kind (hid or serial), the\n"
     "device path to give to --port, and the serial number of the unit that answers there, else\n"
     "\"keine Berechtigung\" (this user may not open the device: the udev rule 70-orvo.rules is\n"
     "missing) or \"keine Antwort\". The device that --port or ORVO_PORT names is listed as well."},
    {"read", "read (-o OUT.Orvo | --raw OUT)", "the unit's configuration as a file, or as its 1700-byte image",
     runRead,
     "-o OUT.Orvo saves the unit's configuration as the editor's Read and Save would; nothing is\n"
     "written when the read is incomplete. --raw OUT writes the 1700-byte device image (local times).\n\n"
     "The unit is the one named by --port PATH or ORVO_PORT, else the connection chosen in the\n"
     "desktop program when --app-dir names its application directory, else the first unit found."},
    {"write", ORVO_WRITE_SYNOPSIS,
     "the editor's Write of a configuration file, read back and compared", runWrite,
     "Applies the file as the editor opens it, asks the editor's questions (without --yes a\n"
     "question ends the command with exit 2 before anything is sent), writes, reads back every block\n"
     "written and compares it (exit 1 naming the fields that differ), sets the unit's clock to this\n"
     "computer's time and restarts the unit. --write-pin writes the file's SIM PIN when it differs\n"
     "from the unit's; otherwise the unit keeps its PIN.\n"
     "--pin NNNN: the unit's new SIM PIN (four digits), written when it differs from the unit's.\n"
     "--radio: the unit keeps all its radio codes (keep), only the first (first), none (clear), or\n"
     "gets the file's (file, the default).\n"
     "--log FILE.csv: appends the programming log line (time, serial number, file, result, backup).\n"
     "Before anything is sent the unit's whole configuration is read and kept as a backup,\n"
     "Sicherungen/SERIAL/SERIAL_YYYY-MM-DD_HHMMSS.Orvo in the configuration folder (that of the\n"
     "desktop program, or of --app-dir's value lists), or under --backup-dir DIR; a unit that cannot\n"
     "be read is not written (exit 1) unless --no-backup is given. When the unit's PIN cannot be read\n"
     "and the file holds one, only --write-pin writes it; without it nothing is sent (exit 2).\n\n"
     ORVO_WRITE_RAW_SYNOPSIS " writes a 1700-byte\n"
     "device image instead, after the same backup, read back and compared as well; run 'orvo reboot'\n"
     "afterwards so the unit starts with it."},
    {"backups", "backups [SERIAL] [--backup-dir DIR]", "the backups kept before the writes, newest first", runBackups,
     "One line per backup, tab-separated: path, serial number, local time (YYYY-MM-DD hh:mm:ss).\n"
     "With SERIAL only that unit's; otherwise every unit's, grouped by serial number. The folder is\n"
     "that of the writes: --backup-dir DIR, else Sicherungen in the configuration folder."},
    {"history", "history [SERIAL] [--json] | history show ID -o OUT.Orvo [--before] | history diff ID [ID2] | history sync",
     "the programming history: every write to a unit, newest first", runHistory,
     "history [SERIAL] lists the entries, newest first, one per line, tab-separated: id, time (the\n"
     "desk's, with its offset from UTC), desk, user, serial number, file, table row (- for none) and\n"
     "result (verified, written (not read back), failed or partly-written); with SERIAL only that unit's; exit 1 when there is\n"
     "none. --json prints a JSON array of objects with the keys id, time, time_utc, serial, desk,\n"
     "user, configuration (the file), table_row, result and pin_written.\n"
     "history show ID -o OUT.Orvo writes the configuration that entry wrote (--before: the unit's\n"
     "configuration read before the write, its backup). An ID may be shortened to its first 8\n"
     "characters or more.\n"
     "history diff ID [ID2] prints the fields in which two entries' configurations differ, as diff\n"
     "does (exit 1 when they differ); without ID2 the unit's entry before ID against ID.\n"
     "history sync uploads the entries of this desk that wait for the shared history (exit 1 when\n"
     "the server cannot be reached; they wait on).\n\n"
     "The history is Verlauf.sqlite in the application directory (--app-dir DIR, else that of the\n"
     "desktop program). With [History] Database=postgresql://USER@HOST:PORT/DBNAME?sslmode=require in\n"
     "its Values.ini, or ORVO_HISTORY (which wins), every desk shares one history on that PostgreSQL\n"
     "server; a host that is a folder (%2Frun%2Fpostgresql) is the server's Unix socket. The URL holds\n"
     "no password: libpq takes it from ~/.pgpass or a service of pg_service.conf (?service=NAME).\n"
     "The lists read the shared history when it answers, else this desk's (said on standard error)."},
    {"fleet", "fleet --csv [-o OUT.csv]", "every unit with its last verified write, as a table per unit", runFleet,
     "One row per unit of the programming history (the shared one when set), from its last\n"
     "verified write: Seriennummer, Geschrieben (the time), Arbeitsplatz (the desk), Datei (the\n"
     "file), then every field of the configuration written, named and valued as export shows it.\n"
     "Fields separated by ';', UTF-8 with a byte order mark, so spreadsheets open it. The table\n"
     "serves again as a table of per-unit values (--table UNITS.csv, \"Tabelle...\"): the column\n"
     "Seriennummer binds each row to its unit, the three columns about the write set nothing.\n"
     "-o OUT.csv writes it to a file instead of standard output. A unit whose configuration cannot\n"
     "be applied gets no row and is named on standard error (exit 2)."},
    {"clock", "clock [--time \"YYYY-MM-DD hh:mm:ss\"]", "set the unit's clock (default: this computer's time)",
     runClock, "The time is local time; the unit keeps UTC, shifted by this computer's time zone."},
    {"reboot", "reboot", "restart the unit", runReboot, kConnectionDetails},
    {"factory-reset", "factory-reset --yes", "reset every setting of the unit to its factory value", runFactoryReset,
     "Without --yes nothing is sent. The unit restarts by itself afterwards."},
    {"contrast", "contrast [VALUE]", "read the display contrast, or set it (25 to 75)", runContrast,
     "Without VALUE the unit's display contrast is printed. A new value takes effect after a\n"
     "restart of the unit."},
    {"learn-radio", "learn-radio POSITION", "learn a radio transmitter's code (position 1 to 8) and print it",
     runLearnRadio,
     "Switches the unit to radio learning and waits up to 20 seconds for the transmitter; the\n"
     "code it sends is printed as four hexadecimal digits."},
};

}  // namespace

// Qt would turn bytes that are not UTF-8 into U+FFFD, so a file name of another encoding would
// name another file; such an argument is refused before anything is read or written.
static bool argumentsAreText(int argc, char* argv[]) {
    // The loop starts at 1 so that argv[0], the program path, is not checked, and the number in
    // the message is the argument's position after the program name.
    for (int i = 1; i < argc; ++i) {
        // The check runs on the raw bytes before QCoreApplication exists, because once Qt has
        // converted them the original bytes of a bad name can no longer be told apart.
        if (orvo::isLosslessFileName(argv[i])) continue;
        // With no application object yet, the message goes straight to stderr through fprintf. The
        // name is shown through printableFileName so that its bytes can be printed.
        std::fprintf(stderr,
                     "orvo: argument %d (%s) is not UTF-8 text; names in another encoding cannot be used: rename "
                     "the file or folder\n",
                     i, qPrintable(orvo::printableFileName(argv[i])));
        // Only the first argument that fails is reported; the whole run stops there with a usage
        // status.
        return false;
    }
    return true;
}

// Exported with C linkage so the launcher can look the entry point up by its plain name. The steps
// must stay in this order: the arguments are checked before QCoreApplication sees argv, and the
// application object must exist before runCommandLine runs any command.
extern "C" Q_DECL_EXPORT int orvoRunCommands(int argc, char* argv[]) {
    if (!argumentsAreText(argc, argv)) return kExitUsage;
    orvo::reportFileSizeLimitAsError();
    // The application object lives until runCommandLine returns, so every command runs with it in
    // place.
    const QCoreApplication app(argc, argv);
    // The version is set on the application object, so it has to come after its construction.
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);
    // The command table is handed over whole; the exit status of the command that was run becomes
    // the function's result.
    return runCommandLine(kCommands);
}
