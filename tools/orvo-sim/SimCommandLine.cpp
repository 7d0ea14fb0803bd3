#include "SimCommandLine.h"

#include <QCommandLineParser>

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

}  // namespace

QString simUsage() {
    return QStringLiteral(
        "Usage: orvo-sim [--raw IMAGE | --load FILE.Orvo] [--save IMAGE] [--pin NNNN] [--identity TEXT]\n"
        "                [--without 8B,90,A0] [--no-man-down] [--latency-ms N] [--paced] [--fault KIND:N]...\n"
        "                [--radio-code HHHH] [--learn-delay-ms N] [--chaos SEED]\n"
        "Serves one emulated ORVO unit on a pseudo-terminal. The first line of output is\n"
        "\"PORT <path>\"; give that path to orvo --port. SIGINT or SIGTERM ends it; the memory\n"
        "is then written to --save.\n"
        "  --raw IMAGE        start with this 1700-byte memory image (radio times in UTC)\n"
        "  --load FILE.Orvo   start with this configuration file\n"
        "  --save IMAGE       write the memory here at the end\n"
        "  --pin NNNN         the unit's SIM PIN\n"
        "  --identity TEXT    the 24 identity characters\n"
        "  --without LIST     device symbols an older unit does not know\n"
        "  --no-man-down      the identity says the unit has no man down\n"
        "  --latency-ms N     wait before each reply\n"
        "  --paced            requests and replies take the time 115200 baud needs for them\n"
        "  --fault KIND:N     KIND one of drop-frame, drop-byte, corrupt-byte, corrupt-frame,\n"
        "                     wrong-symbol, duplicate-frame or silent-after, N the reply frame\n"
        "                     (counted from 1 over every frame the unit sends); or\n"
        "                     forget-write:N, the N-th block write acknowledged but not stored;\n"
        "                     or no-reply-to:HEX, no answer to requests beginning with those\n"
        "                     bytes (no-reply-to:0304 loses the PIN reply)\n"
        "  --radio-code HHHH  the transmitter code sent while learning (default 1234)\n"
        "  --learn-delay-ms N from learning on to the code frame (default 300)\n"
        "  --chaos SEED       now and then damage, repeat, delay or garble a reply frame at\n"
        "                     random; the same SEED gives the same mishaps (for soak tests)\n");
}

bool parseSimArguments(const QStringList& arguments, SimSettings& settings, QString& error, bool& help) {
    QCommandLineParser parser;
    const QCommandLineOption raw("raw", "", "IMAGE"), load("load", "", "FILE"), save("save", "", "IMAGE"),
        pin("pin", "", "NNNN"), identity("identity", "", "TEXT"), without("without", "", "LIST"),
        noManDown("no-man-down"), paced("paced"), latency("latency-ms", "", "N"), fault("fault", "", "KIND:N"),
        radioCode("radio-code", "", "HHHH"), learnDelay("learn-delay-ms", "", "N"), chaos("chaos", "", "SEED"),
        helpOption(QStringList{"h", "help"});
    parser.addOptions({raw, load, save, pin, identity, without, noManDown, paced, latency, fault, radioCode, learnDelay,
                       chaos, helpOption});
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
