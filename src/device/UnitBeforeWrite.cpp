#include "device/UnitBeforeWrite.h"

#include "codec/AnsiCodePage.h"
#include "device/ConfigTransfer.h"
#include "device/ServiceRequests.h"

namespace orvo {
namespace {

constexpr uint8_t kServerTextSymbol = 0x8B;
constexpr uint8_t kAreaTrackingSymbol = 0x90;
constexpr uint16_t kPin = 0x0501;

}  // namespace

void readUnitBeforeWrite(DeviceLink& link, UnitReading& reading, const TransferControl& control) {
    reading.lacking.clear();
    reading.buffer.reset();
    TransferControl noting = control;
    noting.lacking = [&reading](uint8_t symbol) { reading.lacking.append(symbol); };
    reading.result = ReadAll(link, reading.buffer, noting);
}

bool LinkQuestions::supportsServerText() { return SupportsServerText(link_); }

bool LinkQuestions::supportsManDown() { return SupportsManDown(link_); }

bool LinkQuestions::supportsAreaTracking() { return SupportsAreaTracking(link_); }

bool LinkQuestions::readPin(QString& pin) { return orvo::readPin(link_, pin); }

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
