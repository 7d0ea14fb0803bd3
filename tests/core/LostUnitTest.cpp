// A unit that falls silent or starts babbling (a stray byte every 90 ms, without end) in the
// middle of a command: every command fails, and ends within about two seconds of it.

#include <gtest/gtest.h>

#include <functional>

#include "DeviceTestSupport.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/RadioLearning.h"
#include "device/ServiceRequests.h"
#include "device/TechnicalInfo.h"
#include "unit/WriteVerify.h"
#include "sim/UnitEngine.h"

using namespace orvo;
using namespace orvo::test;
using sim::InProcessPorts;
using sim::ReplyFault;
using sim::UnitOptions;

namespace {

// Runs a command against the link; true when it reported success.
using Command = std::function<bool(DeviceLink&)>;

bool readAll(DeviceLink& link) {
    ConfigBuffer buffer;
    return ReadAll(link, buffer, atUtcPlusOne()) == kLinkOk;
}

bool writeAll(DeviceLink& link) { return WriteAll(link, distinctConfiguration(), true, atUtcPlusOne()) == kLinkOk; }

bool verify(DeviceLink& link) {
    return VerifyWrite(link, distinctConfiguration(), true, atUtcPlusOne()).result == kLinkOk;
}

bool info(DeviceLink& link) {
    TechnicalInfo technical;
    return readTechnicalInfo(link, technical) == kLinkOk && technical.complete();
}

bool learnRadio(DeviceLink& link) {
    RadioLearning learning(link);
    if (!learning.start()) return false;
    for (int polls = 0; polls < RadioLearning::kPolls; ++polls) {
        const RadioLearning::Poll poll = learning.poll();
        if (poll.kind != RadioLearning::Poll::Kind::Nothing) return poll.kind == RadioLearning::Poll::Kind::Code;
    }
    return false;
}

bool questionsBeforeAWrite(DeviceLink& link) {
    QString pin, serial;
    // On one held link, as every write asks them. Each answers "true" without a unit or says
    // it failed; none may hang.
    if (link.hold() != kLinkOk) return false;
    SupportsServerText(link);
    SupportsAreaTracking(link);
    SupportsManDown(link);
    const bool answered = readPin(link, pin) && readIdentity(link, serial) == kLinkOk;
    link.release();
    return answered;
}

// The reply frames a unit sends to the first `requests` of those given.
int replyFramesOf(const QList<QByteArray>& requests, int count) {
    sim::UnitEngine engine(UnitOptions{}, sim::factoryMemory());
    int frames = 0;
    for (int i = 0; i < count && i < requests.size(); ++i) frames += int(engine.handle(requests[i]).size());
    return frames;
}

}  // namespace

TEST(LostUnit, EveryCommandFailsWithinTwoSecondsOfASilentOrBabblingUnit) {
    struct Case {
        const char* name;
        Command command;
        int requestsAnswered;  // before the unit babbles or falls silent; the handshake is one
        // Radio learning waits its 20 polls for a silent unit by design.
        bool babblingOnly;
    };
    const Case cases[] = {
        {"read", readAll, 5, false},
        {"write", writeAll, 40, false},
        {"read-back after a write", verify, 30, false},
        {"technical information", info, 3, false},
        {"radio learning", learnRadio, 2, true},
        {"questions before a write", questionsBeforeAWrite, 3, false},
    };
    for (const Case& c : cases) {
        for (InProcessPorts::Attach attach : {InProcessPorts::Attach::Serial, InProcessPorts::Attach::Hid}) {
            for (bool babbling : {true, false}) {
                if (!babbling && c.babblingOnly) continue;
                const std::string what = std::string(c.name) + (attach == InProcessPorts::Attach::Hid ? ", HID" : ", serial") +
                                         (babbling ? ", babbling" : ", silent");
                SimBench clean(UnitOptions{}, attach);
                c.command(clean.link);
                const QList<QByteArray>& requests = clean.unit.engine().requests();
                ASSERT_GT(requests.size(), c.requestsAnswered) << what;

                UnitOptions options;
                if (babbling)
                    options.faults = {{ReplyFault::Kind::BabbleAfter, c.requestsAnswered}};
                else
                    options.faults = {{ReplyFault::Kind::SilentAfter, replyFramesOf(requests, c.requestsAnswered)}};
                SimBench bench(options, attach);
                EXPECT_FALSE(c.command(bench.link)) << what;
                // Nothing else takes time on the bench's clock: all of it went on the lost unit.
                EXPECT_LE(bench.clock.now, 2500) << what;
            }
        }
    }
}
