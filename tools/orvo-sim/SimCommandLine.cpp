#include "SimCommandLine.h"

#include <QCommandLineParser>

#include "texts/ManPage.h"

namespace orvo::sim {
namespace {

bool parseSymbols(const QString& list, QSet<uint8_t>& symbols, QString& error) {
    for (QString item : list.split(',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) item = item.mid(2);
        bool ok = false;
        const uint value = item.toUInt(&ok, 16);
        if (!ok || value > 0xFF) {
            error = QStringLiteral("--without: '%1' is not a device symbol; give hexadecimal bytes such as 8B,90,A0")
                        .arg(item);
            return false;
        }
        symbols.insert(uint8_t(value));
    }
    return true;
}

bool parseNumber(const QString& text, const char* option, int highest, int& out, QString& error) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > highest) {
        error = QStringLiteral("%1: '%2' is not a number from 0 to %3").arg(option, text).arg(highest);
        return false;
    }
    out = value;
    return true;
}

// Every option: the usage, the parser and the manual page are made from this table.
struct SimOption {
    const char* name;
    const char* value;  // null for a switch
    const char* help;   // lines of at most 60 characters
    bool repeatable = false;
};

const SimOption kSimOptions[] = {
    {"raw", "IMAGE", "start with this 1700-byte memory image (radio times in UTC)"},
    {"load", "FILE.Orvo", "start with this configuration file (not with --raw)"},
    {"save", "IMAGE", "write the memory here at the end"},
    {"pin", "NNNN", "the unit's SIM PIN"},
    {"identity", "TEXT", "the 24 identity characters"},
    {"without", "LIST", "device symbols an older unit does not know (8B,90,A0)"},
    {"no-man-down", nullptr, "the identity says the unit has no man down"},
    {"latency-ms", "N", "wait before each reply"},
    {"paced", nullptr, "requests and replies take the time 115200 baud needs for them"},
    {"fault", "KIND:N",
     "KIND one of drop-frame, drop-byte, corrupt-byte, corrupt-frame,\n"
     "wrong-symbol, duplicate-frame or silent-after, N the reply frame\n"
     "(counted from 1 over every frame the unit sends); or\n"
     "forget-write:N, the N-th block write acknowledged but not stored;\n"
     "no-reply-to:HEX[:N], no answer to requests beginning with those\n"
     "bytes (no-reply-to:0304 loses the PIN reply), with N only to the\n"
     "N-th of them; lose-block:HH, the data frames of the first two reads\n"
     "of block HH lost (their end frames arrive); babble-after:N, after N\n"
     "requests no more answers, only a stray byte every 90 ms",
     true},
    {"radio-code", "HHHH", "the transmitter code sent while learning (default 1234)"},
    {"learn-delay-ms", "N", "from learning on to the code frame (default 300)"},
    {"chaos", "SEED",
     "now and then damage, repeat, delay or garble a reply frame at\n"
     "random; the same SEED gives the same mishaps (for soak tests)"},
    {"help", nullptr, "this usage"},
};

constexpr char kSimDescription[] =
    "Serves one emulated ORVO unit on a pseudo-terminal. The first line of output is\n"
    "\"PORT <path>\"; give that path to orvo --port. SIGINT or SIGTERM ends it; the memory\n"
    "is then written to --save.\n";

constexpr int kHelpColumn = 21;
constexpr int kUsageWidth = 96;

QString optionWithValue(const SimOption& option) {
    QString text = QStringLiteral("--") + QLatin1String(option.name);
    if (option.value) text += u' ' + QLatin1String(option.value);
    return text;
}

// "[--raw IMAGE] [--load FILE.Orvo] ...", broken into lines of at most `width` characters.
QStringList synopsisLines(int width) {
    QStringList lines{QString()};
    for (const SimOption& option : kSimOptions) {
        if (qstrcmp(option.name, "help") == 0) continue;
        const QString item = u'[' + optionWithValue(option) + u']' + (option.repeatable ? QStringLiteral("...") : QString());
        if (!lines.last().isEmpty() && lines.last().size() + 1 + item.size() > width) lines.append(QString());
        if (!lines.last().isEmpty()) lines.last() += u' ';
        lines.last() += item;
    }
    return lines;
}

}  // namespace

QString simUsage() {
    const QString indent(16, u' ');
    QString text = QStringLiteral("Usage: orvo-sim ") + synopsisLines(kUsageWidth - 16).join(u'\n' + indent) + u'\n';
    text += QLatin1String(kSimDescription);
    for (const SimOption& option : kSimOptions) {
        const QString help = QString::fromUtf8(option.help).replace(u'\n', u'\n' + QString(kHelpColumn, u' '));
        text += QStringLiteral("  ") + optionWithValue(option).leftJustified(kHelpColumn - 3) + u' ' + help + u'\n';
    }
    return text;
}

bool simManPage(const QString& templatePath, QString& page, QString& error) {
    QString options;
    for (const SimOption& option : kSimOptions) {
        QString help = QString::fromUtf8(option.help);
        help[0] = help[0].toUpper();
        options += man::tagged(man::usage(optionWithValue(option)), help + u'.');
    }
    QString synopsis = QStringLiteral(".B orvo\\-sim\n");
    for (const QString& line : synopsisLines(72)) synopsis += man::usage(line) + u'\n';
    synopsis.chop(1);
    return man::fillTemplate(templatePath,
                             {{QStringLiteral("VERSION"), QStringLiteral(ORVO_VERSION_TEXT)},
                              {QStringLiteral("SYNOPSIS"), synopsis},
                              {QStringLiteral("OPTIONS"), options}},
                             page, error);
}

bool parseSimArguments(const QStringList& arguments, SimSettings& settings, QString& error, bool& help) {
    QCommandLineParser parser;
    for (const SimOption& option : kSimOptions) {
        QStringList names{QLatin1String(option.name)};
        if (qstrcmp(option.name, "help") == 0) names.prepend(QStringLiteral("h"));
        parser.addOption(option.value ? QCommandLineOption(names, QString(), QLatin1String(option.value))
                                      : QCommandLineOption(names));
    }
    const QString raw("raw"), load("load"), save("save"), pin("pin"), identity("identity"), without("without"),
        noManDown("no-man-down"), paced("paced"), latency("latency-ms"), fault("fault"), radioCode("radio-code"),
        learnDelay("learn-delay-ms"), chaos("chaos"), helpOption("help");
    help = false;
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(helpOption)) {
        help = true;
        return true;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return false;
    }
    if (parser.isSet(raw) && parser.isSet(load)) {
        error = QStringLiteral("give either --raw or --load, not both");
        return false;
    }
    settings.rawImage = parser.value(raw);
    settings.configuration = parser.value(load);
    settings.saveImage = parser.value(save);
    UnitOptions& unit = settings.unit;
    if (parser.isSet(pin)) {
        const QString value = parser.value(pin);
        bool digits = value.size() == 4;
        for (QChar c : value) digits = digits && c.isDigit();
        if (!digits) {
            error = QStringLiteral("--pin: '%1' is not four digits").arg(value);
            return false;
        }
        unit.pin = value.toLatin1();
    }
    if (parser.isSet(identity)) {
        const QByteArray value = parser.value(identity).toLatin1();
        if (value.size() != UnitOptions::kIdentityLength) {
            error = QStringLiteral("--identity: give exactly %1 characters").arg(UnitOptions::kIdentityLength);
            return false;
        }
        unit.identity = value;
    }
    if (parser.isSet(noManDown)) unit.dropManDown();
    unit.paced = parser.isSet(paced);
    if (parser.isSet(without) && !parseSymbols(parser.value(without), unit.withoutSymbols, error)) return false;
    if (parser.isSet(latency) && !parseNumber(parser.value(latency), "--latency-ms", 60000, unit.latencyMs, error))
        return false;
    if (parser.isSet(learnDelay) &&
        !parseNumber(parser.value(learnDelay), "--learn-delay-ms", 60000, unit.learnDelayMs, error))
        return false;
    if (parser.isSet(radioCode)) {
        bool ok = false;
        const uint code = parser.value(radioCode).toUInt(&ok, 16);
        if (!ok || code > 0xFFFF) {
            error = QStringLiteral("--radio-code: '%1' is not four hexadecimal digits").arg(parser.value(radioCode));
            return false;
        }
        unit.radioCode = uint16_t(code);
    }
    if (parser.isSet(chaos)) {
        bool ok = false;
        const uint seed = parser.value(chaos).toUInt(&ok);
        if (!ok) {
            error = QStringLiteral("--chaos: '%1' is not a number").arg(parser.value(chaos));
            return false;
        }
        unit.chaosSeed = seed;
    }
    for (const QString& text : parser.values(fault)) {
        const std::optional<ReplyFault> parsed = parseFault(text, error);
        if (!parsed) return false;
        unit.faults.append(*parsed);
    }
    return true;
}

}  // namespace orvo::sim
