#include "unit/UnitBeforeWrite.h"

#include <functional>
#include <optional>

#include "codec/AnsiCodePage.h"
#include "device/LinkResult.h"
#include "device/UnitIdentity.h"
#include "device/ConfigTransfer.h"
#include "device/ServiceRequests.h"
#include "device/Protocol.h"

namespace orvo {

using namespace protocol;
namespace {


}  // namespace

void readUnitBeforeWrite(DeviceLink& link, UnitReading& reading, const TransferControl& control) {
    reading.lacking.clear();
    reading.buffer.reset();
    TransferControl noting = control;
    noting.lacking = [&reading](uint8_t symbol) { reading.lacking.append(symbol); };
    reading.result = ReadAll(link, reading.buffer, noting);
}

namespace {

// A question asked once more when the unit gave no answer to it at all (a reply lost on the
// way), but not on a link that has ended: two requests without an answer in a row mean the
// unit is gone.
UnitAnswer askTwice(DeviceLink& link, const std::function<std::optional<bool>()>& ask) {
    for (int asked = 0; asked < 2 && !link.unitGone(); ++asked) {
        if (const std::optional<bool> answer = ask()) return *answer ? UnitAnswer::Yes : UnitAnswer::No;
    }
    return UnitAnswer::Unanswered;
}

// Without a unit on a link that is not held, the answer the editor gives without one; on a
// held link that could not be opened, or has ended, no answer.
std::optional<bool> withoutLink(const DeviceLink& link, bool editorsAnswer) {
    if (link.held()) return std::nullopt;
    return editorsAnswer;
}

UnitAnswer askBlock(DeviceLink& link, uint8_t symbol) {
    return askTwice(link, [&link, symbol]() -> std::optional<bool> {
        if (link.Open() != kLinkOk) return withoutLink(link, true);
        const SymbolSupport support = probeSymbol(link, symbol);
        link.Close();
        if (support == SymbolSupport::NoReply) return std::nullopt;
        return support == SymbolSupport::Supported;
    });
}

}  // namespace

UnitAnswer askServerText(DeviceLink& link) { return askBlock(link, kServerTextSymbol); }

UnitAnswer askAreaTracking(DeviceLink& link) { return askBlock(link, kAreaTrackingSymbol); }

UnitAnswer askManDown(DeviceLink& link) {
    return askTwice(link, [&link]() -> std::optional<bool> {
        QString serial;
        QByteArray reply;
        const LinkResult result = readIdentity(link, serial, &reply);
        if (result == kNoLink) return withoutLink(link, false);
        // A frame that is no identity is an answer that says nothing of man down: No, as
        // the editor has it; only silence is no answer.
        if (result == kLinkOk) return identity::hasManDown(reply);
        if (link.lastRequestAnswered()) return false;
        return std::nullopt;
    });
}

UnitAnswer askPin(DeviceLink& link, QString& pin) {
    return askTwice(link, [&link, &pin]() -> std::optional<bool> {
        const LinkResult result = readPinReply(link, pin);
        if (result == kNoLink) return withoutLink(link, false);
        if (result == kLinkOk) return true;
        if (result == kBadFrame) return false;
        return std::nullopt;
    });
}

bool supportedOrUnanswered(UnitAnswer answer, bool& unanswered) {
    if (answer == UnitAnswer::Unanswered) unanswered = true;
    return answer != UnitAnswer::No;
}

bool LinkQuestions::supportsServerText() { return supportedOrUnanswered(askServerText(link_), unanswered_); }

bool LinkQuestions::supportsManDown() { return supportedOrUnanswered(askManDown(link_), unanswered_); }

bool LinkQuestions::supportsAreaTracking() { return supportedOrUnanswered(askAreaTracking(link_), unanswered_); }

bool LinkQuestions::readPin(QString& pin) {
    const UnitAnswer answer = askPin(link_, pin);
    if (answer == UnitAnswer::Unanswered) unanswered_ = true;
    return answer == UnitAnswer::Yes;
}

bool AnswersFromReading::supportsServerText() {
    if (!reading_.complete()) return unit_.supportsServerText();
    return !reading_.lacking.contains(kServerTextSymbol);
}

bool AnswersFromReading::supportsAreaTracking() {
    if (!reading_.complete()) return unit_.supportsAreaTracking();
    return !reading_.lacking.contains(kAreaTrackingSymbol);
}

bool AnswersFromReading::readPin(QString& pin) {
    if (!reading_.complete()) return unit_.readPin(pin);
    QByteArray field;
    if (!reading_.buffer.image().readElement(kPin, 0, field)) return unit_.readPin(pin);
    pin = fromAnsi(field);
    return true;
}

}  // namespace orvo
