#include "sim/UnitOptions.h"

#include <array>

#include "device/UnitIdentity.h"
#include <utility>

namespace orvo::sim {
namespace {

const std::array<std::pair<const char*, ReplyFault::Kind>, 11> kFaultNames = {{
    {"drop-frame", ReplyFault::Kind::DropFrame},
    {"drop-byte", ReplyFault::Kind::DropByte},
    {"corrupt-byte", ReplyFault::Kind::CorruptByte},
    {"corrupt-frame", ReplyFault::Kind::CorruptFrame},
    {"wrong-symbol", ReplyFault::Kind::WrongSymbol},
    {"duplicate-frame", ReplyFault::Kind::DuplicateFrame},
    {"silent-after", ReplyFault::Kind::SilentAfter},
    {"forget-write", ReplyFault::Kind::ForgetWrite},
    {"babble-after", ReplyFault::Kind::BabbleAfter},
    {"stray-byte", ReplyFault::Kind::StrayByte},
    {"byte-gap", ReplyFault::Kind::ByteGap},
}};

// "no-reply-to:HEX[:N]" (the request's first bytes, then perhaps a count), "lose-block:HH"
// (one byte) and "cut-reply:HEX:N" (N payload bytes kept); all in hexadecimal but N.
std::optional<ReplyFault> parseRequestFault(const QStringList& parts) {
    const bool block = parts[0] == QLatin1String("lose-block");
    const bool cut = parts[0] == QLatin1String("cut-reply");
    if (parts.size() < 2 || parts.size() > (block ? 2 : 3) || (cut && parts.size() != 3)) return std::nullopt;
    const QByteArray request = QByteArray::fromHex(parts[1].toLatin1());
    if (request.isEmpty() || request.toHex().compare(parts[1].toLatin1(), Qt::CaseInsensitive) != 0 ||
        (block && request.size() != 1))
        return std::nullopt;
    bool ok = true;
    const int nth = parts.size() == 3 ? parts[2].toInt(&ok) : 0;
    if (!ok || nth < (cut ? 1 : 0)) return std::nullopt;
    const ReplyFault::Kind kind =
        block ? ReplyFault::Kind::LoseBlock : (cut ? ReplyFault::Kind::CutReply : ReplyFault::Kind::NoReplyTo);
    return ReplyFault{kind, nth, request};
}

}  // namespace

std::optional<ReplyFault> parseFault(const QString& text, QString& error) {
    const QStringList parts = text.split(':');
    if (parts[0] == QLatin1String("lose-block") || parts[0] == QLatin1String("no-reply-to") ||
        parts[0] == QLatin1String("cut-reply")) {
        if (const std::optional<ReplyFault> fault = parseRequestFault(parts)) return fault;
        error = QStringLiteral("bad fault '%1': %2").arg(text, faultHelp());
        return std::nullopt;
    }
    bool numeric = false;
    const int frame = parts.size() == 2 ? parts[1].toInt(&numeric) : 0;
    for (const auto& [name, kind] : kFaultNames) {
        if (parts[0] != QLatin1String(name)) continue;
        const int lowest = kind == ReplyFault::Kind::SilentAfter || kind == ReplyFault::Kind::BabbleAfter ||
                                   kind == ReplyFault::Kind::StrayByte
                               ? 0
                               : 1;
        if (!numeric || frame < lowest) break;
        return ReplyFault{kind, frame, {}};
    }
    error = QStringLiteral("bad fault '%1': %2").arg(text, faultHelp());
    return std::nullopt;
}

QString faultHelp() {
    return QStringLiteral(
        "use KIND:N with KIND one of drop-frame, drop-byte, corrupt-byte, corrupt-frame, wrong-symbol, "
        "duplicate-frame, silent-after and N the reply frame it hits, counted from 1, or forget-write and N "
        "the block write (counted from 1) that the unit acknowledges without storing it; or no-reply-to:HEX[:N] "
        "(HEX the first bytes of the requests the unit leaves unanswered, 0304 the PIN; with N only the N-th "
        "such request), lose-block:HH (the data frames of the first two reads of block HH are lost), "
        "babble-after:N (after N requests only a stray byte every 90 ms), cut-reply:HEX:N (the first reply to "
        "requests beginning HEX keeps N payload bytes), stray-byte:N (a stray byte before reply frame N; 0: "
        "before every one) or byte-gap:MS (reply bytes go out one at a time, MS ms apart)");
}

QByteArray UnitOptions::defaultIdentity() { return QByteArrayLiteral("ORV016-A0142.R24-S001234"); }

QString UnitOptions::serialNumber() const {
    return identity::serialNumber(QByteArray(1, identity::kReplyCode) + identity.leftJustified(kIdentityLength, ' ', true));
}

void UnitOptions::dropManDown() {
    if (identity.size() > 7) identity[7] = 'B';
}

}  // namespace orvo::sim
