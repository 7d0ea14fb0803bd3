#include "device/RadioLearning.h"

#include <QByteArray>

#include "device/Frame.h"
#include "device/LinkResult.h"
#include "device/Protocol.h"

namespace orvo {
namespace {

using namespace protocol;

constexpr int kCodeFrameLength = 3;

QByteArray learningRequest(uint8_t state) {
    const char bytes[] = {char(kLearningRequest), char(state)};
    return QByteArray(bytes, 2);
}

}  // namespace

bool RadioLearning::start() {
    finish();
    opened_ = link_.Open() == kLinkOk;
    if (!opened_) return false;
    QByteArray reply;
    learning_ = link_.PutFrame(learningRequest(kLearningOn)) == kLinkOk && link_.GetFrame(reply) == kLinkOk &&
                reply.size() == 1 && uint8_t(reply[0]) == frame::kEndCode;
    return learning_;
}

RadioLearning::Poll RadioLearning::poll() {
    if (!learning_) return {};
    QByteArray reply;
    const LinkResult result = link_.GetFrame(reply);
    // A cut, garbled or noisy code frame can never be told apart from a good one: its code
    // is not taken, and waiting on would only end in "no code came".
    if ((result != kLinkOk && !link_.lastReplySilent()) || link_.skippedBytes() > 0 ||
        (result == kLinkOk && uint8_t(reply[0]) == kCodeFrame && reply.size() != kCodeFrameLength))
        return {Poll::Kind::Damaged, 0};
    if (result != kLinkOk || uint8_t(reply[0]) != kCodeFrame) return {};
    return {Poll::Kind::Code, uint16_t(uint8_t(reply[1]) | (uint8_t(reply[2]) << 8))};
}

void RadioLearning::finish() {
    if (!opened_) return;
    if (link_.PutFrame(learningRequest(kLearningOff)) == kLinkOk) {
        QByteArray reply;
        link_.GetFrame(reply);
    }
    link_.Close();
    opened_ = false;
    learning_ = false;
}

}  // namespace orvo
