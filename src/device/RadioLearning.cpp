#include "device/RadioLearning.h"

#include <QByteArray>

#include "device/Frame.h"
#include "device/LinkResult.h"

namespace orvo {
namespace {

constexpr char kLearning = 0x20;
constexpr char kLearningOn = 0x03;
constexpr char kLearningOff = 0x00;
constexpr char kCodeFrame = 0x47;
constexpr int kCodeFrameLength = 3;

QByteArray learningRequest(char state) {
    const char bytes[] = {kLearning, state};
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

std::optional<uint16_t> RadioLearning::poll() {
    if (!learning_) return std::nullopt;
    QByteArray reply;
    if (link_.GetFrame(reply) != kLinkOk || reply.size() != kCodeFrameLength || reply[0] != kCodeFrame)
        return std::nullopt;
    return uint16_t(uint8_t(reply[1]) | (uint8_t(reply[2]) << 8));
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
