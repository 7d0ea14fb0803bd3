#include "device/HidTransport.h"

#include <QByteArrayView>
#include <array>
#include <cstring>

#include "device/Frame.h"
#include "device/LinkResult.h"

namespace orvo {
namespace {

constexpr int kOutputReportBytes = HidTransport::kReportBytes + 1;  // report number first
constexpr int kAreaBytes = 2 * HidTransport::kReportBytes + 2;
// A frame whose length byte says more than this needs the second report.
constexpr int kOneReportPayload = HidTransport::kReportBytes - frame::kOverhead;

}  // namespace

HidTransport::HidTransport(std::unique_ptr<HidReports> reports, LinkClock& clock)
    : reports_(std::move(reports)), clock_(clock) {}

LinkResult HidTransport::putFrame(const uint8_t* payload, int length) {
    if (length < 1 || length > kMaxSendPayload) return kBadFrame;
    const QByteArray bytes = frame::encode(QByteArrayView(payload, length));
    std::array<uint8_t, kAreaBytes> area{};
    std::memcpy(area.data() + 1, bytes.constData(), size_t(bytes.size()));

    discardStale();

    int written = reports_->writeReport(area.data(), kOutputReportBytes);
    if (written == kOutputReportBytes && length > kOneReportPayload) {
        clock_.sleepMs(kSecondReportGapMs);
        area[kReportBytes] = 0;  // report number of the second report
        written = reports_->writeReport(area.data() + kReportBytes, kOutputReportBytes);
    }
    return written == kOutputReportBytes ? kLinkOk : kWriteFailed;
}

void HidTransport::discardStale() {
    // A report left over from an earlier exchange would otherwise be taken for the reply.
    // One is always drained; more only while they carry frames (a repeated reply).
    stale_ = 0;
    skipped_ = 0;
    silent_ = false;
    std::array<uint8_t, kOutputReportBytes> scratch{};
    for (int reports = 0; reports < kMaxStaleReports; ++reports) {
        scratch[0] = 0;
        const int read = reports_->readReport(scratch.data(), kOutputReportBytes, kStaleDrainMs);
        if (read <= 0 || scratch[0] != frame::kStartByte) break;
        stale_ += read;
    }
}

LinkResult HidTransport::getFrame(uint8_t* out, int capacity, int& length) {
    std::array<uint8_t, kAreaBytes> area;
    area.fill(0xAA);
    int read = reports_->readReport(area.data(), kOutputReportBytes, kReplyTimeoutMs);
    silent_ = read == 0;
    if (read == kReportBytes && area[1] > kOneReportPayload)
        read = reports_->readReport(area.data() + kReportBytes, kOutputReportBytes, kSecondReportTimeoutMs);
    if (read != kReportBytes) {
        if (read > 0) skipped_ += read;
        return kBadFrame;
    }

    const int payloadLength = area[1];
    if (area[0] != frame::kStartByte || payloadLength == 0 || payloadLength > kMaxReceivePayload)
        return kBadFrame;
    const QByteArrayView payload(area.data() + 2, payloadLength);
    const uint16_t sent = uint16_t((area[2 + payloadLength] << 8) | area[3 + payloadLength]);
    if (sent != frame::checksum(payload)) return kNoReply;
    if (payloadLength > capacity) return kBadFrame;
    std::memcpy(out, payload.data(), size_t(payloadLength));
    length = payloadLength;
    return kLinkOk;
}

}  // namespace orvo
