#include "sim/SimSerialEndpoint.h"

namespace orvo::sim {

void SimSerialEndpoint::receiveBytes(QByteArrayView bytes, double nowMs) {
    for (char byte : bytes) {
        if (assembler_.push(uint8_t(byte)) == FrameAssembler::Step::Complete)
            unit_.receive(assembler_.payload(), nowMs);
    }
}

QByteArray SimSerialEndpoint::takeBytes(double nowMs) {
    QByteArray bytes;
    for (const QByteArray& frame : unit_.takeDue(nowMs)) bytes.append(frame);
    return bytes;
}

}  // namespace orvo::sim
