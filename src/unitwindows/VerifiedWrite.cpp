/*
 * Asks the unit the questions a write needs and reads back what was written, each as one job in
 * the transfer runner's worker behind a status text. The three capability questions go through
 * ask, which wraps a probe in a runner job under the asking text and passes unanswered_ to
 * supportedOrUnanswered together with the unit's answer. The read-back notes its result and the
 * names of the differing fields in the WriteRecord, and readBackFailureText later turns that
 * record into the lines shown after a failed write.
 */
#include "unitwindows/VerifiedWrite.h"

#include "device/ConfigTransfer.h"
#include "device/DeviceLink.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "device/ServiceRequests.h"
#include "unit/UnitBeforeWrite.h"
#include "unit/WriteVerify.h"
#include "unitwindows/TransferRunner.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kAskingUnit = 20101;
constexpr int kVerifying = 20102;
constexpr int kDifferencesFound = 20103;
constexpr int kReadBackIncomplete = 20104;

}  // namespace

template <typename Probe>
bool RunnerQuestions::ask(Probe probe) {
    // The probe ignores the TransferControl, so a question does not watch for Cancel; the runner
    // returns the probe's bool.
    return runner_.run(lookupText(kAskingUnit), [&](const TransferControl&) { return probe(); });
}

bool RunnerQuestions::supportsServerText() {
    return ask([this] { return supportedOrUnanswered(askServerText(link_), unanswered_); });
}

bool RunnerQuestions::supportsManDown() {
    return ask([this] { return supportedOrUnanswered(askManDown(link_), unanswered_); });
}

bool RunnerQuestions::supportsAreaTracking() {
    return ask([this] { return supportedOrUnanswered(askAreaTracking(link_), unanswered_); });
}

bool RunnerQuestions::readPin(QString& pin) {
    QString read;
    UnitAnswer answer = UnitAnswer::No;
    // The lambda always returns true and ask's result is dropped; the answer and the PIN leave the
    // job through the captured `answer` and `read`.
    ask([&] {
        answer = askPin(link_, read);
        return true;
    });
    // Only Yes copies the PIN into `pin`, so on No or Unanswered the caller's string stays as it
    // was; Unanswered also sets the flag that unanswered() reports.
    if (answer == UnitAnswer::Unanswered) unanswered_ = true;
    if (answer == UnitAnswer::Yes) pin = read;
    return answer == UnitAnswer::Yes;
}

bool verifyAfterWriteEnabled(const QString& valuesIniPath) {
    OrvoIni ini;
    ini.setPath(valuesIniPath);
    // Only "0" after trimming turns it off: " 0 " is off, while "1", "no" or any other text leaves
    // it on.
    return ini.readString(QStringLiteral("Setup"), QStringLiteral("VerifyAfterWrite")).trimmed() != QLatin1String("0");
}

bool readBackWritten(TransferRunner& runner, DeviceLink& link, const ConfigBuffer& buffer, bool pinWritten,
                     WriteRecord& record) {
    const VerifyOutcome outcome = runner.run(lookupText(kVerifying), [&](const TransferControl& control) {
        return VerifyWrite(link, buffer, pinWritten, control);
    });
    // Set whether or not the read-back succeeds, so the record shows that a read-back was tried.
    record.verified = true;
    record.verifyResult = outcome.result;
    record.differences = outcome.differenceNames();
    return outcome.result == kLinkOk;
}

QString readBackFailureText(const WriteRecord& record) {
    // Only kWriteIncomplete lists the differences, one name per line under the heading; any other
    // failing result gives the read-back-incomplete text.
    if (record.verifyResult == kWriteIncomplete)
        return lookupText(kDifferencesFound) + QLatin1Char('\n') + record.differences.join('\n');
    return lookupText(kReadBackIncomplete);
}

}  // namespace orvo
