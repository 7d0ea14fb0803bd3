#include "sim/UnitOptions.h"

#include <array>
#include <utility>

namespace orvo::sim {
namespace {

const std::array<std::pair<const char*, ReplyFault::Kind>, 9> kFaultNames = {{
    {"drop-frame", ReplyFault::Kind::DropFrame},
    {"drop-byte", ReplyFault::Kind::DropByte},
    {"corrupt-byte", ReplyFault::Kind::CorruptByte},
    {"corrupt-frame", ReplyFault::Kind::CorruptFrame},
    {"wrong-symbol", ReplyFault::Kind::WrongSymbol},
    {"duplicate-frame", ReplyFault::Kind::DuplicateFrame},
    {"silent-after", ReplyFault::Kind::SilentAfter},
    {"forget-write", ReplyFault::Kind::ForgetWrite},
    {"babble-after", ReplyFault::Kind::BabbleAfter},
}};

}  // namespace

namespace {

// "lose-block:HH" and "lose-reply:HH[:N]": a byte in hexadecimal, then perhaps a count.
std::optional<ReplyFault> parseCodeFault(const QStringList& parts) {
    const ReplyFault::Kind kind =
        parts[0] == QLatin1String("lose-block") ? ReplyFault::Kind::LoseBlock : ReplyFault::Kind::LoseReply;
    const int most = kind == ReplyFault::Kind::LoseReply ? 3 : 2;
    if (parts.size() < 2 || parts.size() > most) return std::nullopt;
    bool ok = false;
    const uint code = parts[1].toUInt(&ok, 16);
    if (!ok || code > 0xFF) return std::nullopt;
    const int nth = parts.size() == 3 ? parts[2].toInt(&ok) : 0;
    if (!ok || nth < 0) return std::nullopt;
    return ReplyFault{kind, nth, uint8_t(code)};
}

}  // namespace

std::optional<ReplyFault> parseFault(const QString& text, QString& error) {
    const QStringList parts = text.split(':');
    if (parts[0] == QLatin1String("lose-block") || parts[0] == QLatin1String("lose-reply")) {
        if (const std::optional<ReplyFault> fault = parseCodeFault(parts)) return fault;
        error = QStringLiteral("bad fault '%1': %2").arg(text, faultHelp());
        return std::nullopt;
    }
    bool numeric = false;
    const int frame = parts.size() == 2 ? parts[1].toInt(&numeric) : 0;
    for (const auto& [name, kind] : kFaultNames) {
        if (parts[0] != QLatin1String(name)) continue;
        const int lowest = kind == ReplyFault::Kind::SilentAfter || kind == ReplyFault::Kind::BabbleAfter ? 0 : 1;
        if (!numeric || frame < lowest) break;
        return ReplyFault{kind, frame};
    }
    error = QStringLiteral("bad fault '%1': %2").arg(text, faultHelp());
    return std::nullopt;
}

QString faultHelp() {
    return QStringLiteral(
        "use KIND:N with KIND one of drop-frame, drop-byte, corrupt-byte, corrupt-frame, wrong-symbol, "
        "duplicate-frame, silent-after and N the reply frame it hits, counted from 1, or forget-write and N "
        "the block write (counted from 1) that the unit acknowledges without storing it; or lose-block:HH (the "
        "data frames of the first two reads of block HH are lost), lose-reply:HH[:N] (the reply to the N-th "
        "request of kind HH is lost, to every one without N) or babble-after:N (after N requests only a stray "
        "byte every 90 ms)");
}

QByteArray UnitOptions::defaultIdentity() { return QByteArrayLiteral("ORV016-A0142.R24-S001234"); }

void UnitOptions::dropManDown() {
    if (identity.size() > 7) identity[7] = 'B';
}

}  // namespace orvo::sim
