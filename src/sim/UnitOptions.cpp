#include "sim/UnitOptions.h"

#include <array>

#include "device/UnitIdentity.h"
#include <utility>

namespace orvo::sim {
namespace {

const std::array<std::pair<const char*, ReplyFault::Kind>, 8> kFaultNames = {{
    {"drop-frame", ReplyFault::Kind::DropFrame},
    {"drop-byte", ReplyFault::Kind::DropByte},
    {"corrupt-byte", ReplyFault::Kind::CorruptByte},
    {"corrupt-frame", ReplyFault::Kind::CorruptFrame},
    {"wrong-symbol", ReplyFault::Kind::WrongSymbol},
    {"duplicate-frame", ReplyFault::Kind::DuplicateFrame},
    {"silent-after", ReplyFault::Kind::SilentAfter},
    {"forget-write", ReplyFault::Kind::ForgetWrite},
}};

}  // namespace

std::optional<ReplyFault> parseFault(const QString& text, QString& error) {
    const QStringList parts = text.split(':');
    if (parts.size() == 2 && parts[0] == QLatin1String("no-reply-to")) {
        const QByteArray request = QByteArray::fromHex(parts[1].toLatin1());
        if (!request.isEmpty() && request.toHex().compare(parts[1].toLatin1(), Qt::CaseInsensitive) == 0)
            return ReplyFault{ReplyFault::Kind::NoReplyTo, 0, request};
    }
    bool numeric = false;
    const int frame = parts.size() == 2 ? parts[1].toInt(&numeric) : 0;
    for (const auto& [name, kind] : kFaultNames) {
        if (parts[0] != QLatin1String(name)) continue;
        const int lowest = kind == ReplyFault::Kind::SilentAfter ? 0 : 1;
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
        "the block write (counted from 1) that the unit acknowledges without storing it, or no-reply-to:HEX "
        "and HEX the first bytes of the requests the unit leaves unanswered (0304: the PIN)");
}

QByteArray UnitOptions::defaultIdentity() { return QByteArrayLiteral("ORV016-A0142.R24-S001234"); }

QString UnitOptions::serialNumber() const {
    return identity::serialNumber(QByteArray(1, identity::kReplyCode) + identity.leftJustified(kIdentityLength, ' ', true));
}

void UnitOptions::dropManDown() {
    if (identity.size() > 7) identity[7] = 'B';
}

}  // namespace orvo::sim
