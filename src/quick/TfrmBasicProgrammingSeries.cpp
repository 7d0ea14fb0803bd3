// Series programming of the quick programming window: the same file, PIN entry and radio
// choice written to one unit after another.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "unitwindows/UnitAccess.h"
#include "form/Prompts.h"
#include "quick/TfrmBasicProgramming.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kAskingUnit = 20101;
constexpr int kUnplugUnit = 20621;
constexpr int kWaitingForUnit = 20622;
constexpr int kSeriesCount = 20623;
constexpr int kWriteAgain = 20624;
constexpr int kSeriesEnded = 20625;
constexpr int kSeriesEndedByQuestion = 20626;
constexpr int kTableUsedUp = 20762;

}  // namespace

void TfrmBasicProgramming::startSeries() {
    series_ = SeriesState{};
    series_.phase = SeriesState::Phase::WaitForRemoval;
    lockChoices(true);
    questions_.setMode(SeriesPrompts::Mode::Record);
    WriteRecord record;
    const WriteEnd end = writeOnce(record, false);
    if (end != WriteEnd::NotSent) series_.unitTried(record.serialNumber, writeResultText(record), end == WriteEnd::Written);
    showSeriesState();
    questions_.setMode(SeriesPrompts::Mode::Replay);
    // A failed unit ends the series: its message is on the screen, and nothing may go on unseen.
    if (end != WriteEnd::Written || !seriesBox_->isChecked() || tableUsedUp()) {
        endSeries();
        return;
    }
    waitForRemoval();
}

void TfrmBasicProgramming::waitForRemoval() {
    series_.phase = SeriesState::Phase::WaitForRemoval;
    setStatusText(lookupText(kUnplugUnit));
    watch_->start();
}

void TfrmBasicProgramming::seriesTick() {
    if (!series_.running()) return;
    const bool attached = !unit_.ports.attachedDevices().isEmpty();
    if (series_.phase == SeriesState::Phase::WaitForRemoval) {
        if (attached) return;
        series_.phase = SeriesState::Phase::WaitForUnit;
        setStatusText(lookupText(kWaitingForUnit));
        return;
    }
    if (!attached) return;
    // A unit is there: only now is a device opened, to learn which unit it is.
    watch_->stop();
    QString serial;
    const int result =
        runner_.run(lookupText(kAskingUnit), [&](const TransferControl&) { return readIdentity(unit_.link, serial); });
    if (!series_.running()) return;  // ended meanwhile
    if (result != kLinkOk) {
        watch_->start();  // not answering yet (still starting up): look again
        return;
    }
    switch (series_.classify(serial)) {
    case SeriesState::Arrival::SameUnit:
        waitForRemoval();
        return;
    case SeriesState::Arrival::Repeated:
        if (prompts_.ask(PromptKind::Warning, formatText(kWriteAgain, {serial}), PromptButtons::YesNo,
                         QuestionId::WriteUnitAgain) !=
            PromptAnswer::Yes) {
            waitForRemoval();
            return;
        }
        if (!series_.running()) return;
        break;
    case SeriesState::Arrival::New:
        break;
    }
    writeSeriesUnit(serial);
}

void TfrmBasicProgramming::writeSeriesUnit(const QString& serial) {
    WriteRecord record;
    const WriteEnd end = writeOnce(record, true, serial);
    if (end == WriteEnd::OtherUnit) {
        // Another unit came in while the series asked about this one: it is asked about anew.
        series_.phase = SeriesState::Phase::WaitForUnit;
        setStatusText(lookupText(kWaitingForUnit));
        watch_->start();
        return;
    }
    if (end != WriteEnd::NotSent)
        series_.unitTried(record.serialNumber.isEmpty() ? serial : record.serialNumber, writeResultText(record),
                          end == WriteEnd::Written);
    showSeriesState();
    const bool newQuestion = questions_.newQuestionAsked();
    if (end == WriteEnd::Written && !newQuestion && seriesBox_->isChecked() && !tableUsedUp()) {
        waitForRemoval();
        return;
    }
    endSeries();
    if (newQuestion && end != WriteEnd::Failed) setStatusText(lookupText(kSeriesEndedByQuestion));
}

void TfrmBasicProgramming::cbSeriesProgrammingClick(bool checked) {
    if (!checked) endSeries();
}

void TfrmBasicProgramming::endSeries() {
    if (!series_.running()) return;
    watch_->stop();
    const bool waiting = statusText() == lookupText(kUnplugUnit) || statusText() == lookupText(kWaitingForUnit);
    series_.phase = SeriesState::Phase::Off;
    questions_.setMode(SeriesPrompts::Mode::PassThrough);
    {
        const QSignalBlocker quiet(seriesBox_);
        seriesBox_->setChecked(false);
    }
    lockChoices(false);
    if (waiting) setStatusText(lookupText(kSeriesEnded));
    if (tableUsedUp()) tableStops(lookupText(kTableUsedUp));
}

void TfrmBasicProgramming::showSeriesState() {
    seriesState_->setText(formatText(kSeriesCount, {series_.written, series_.lastSerial, series_.lastResult}));
}

// While a series runs the choices it writes with stay as they were when it started.
void TfrmBasicProgramming::lockChoices(bool locked) {
    configuration_->setEnabled(!locked);
    newPinCode_->setEnabled(!locked);
    for (QAbstractButton* choice : radioCodes_->buttons()) choice->setEnabled(!locked);
    for (const char* name : {"btnWriteToOrvo", "btnReadFromOrvoAndPrint", "btnChooseTable"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(!locked);
    dropTable_->setEnabled(!locked && table_.has_value());
}

}  // namespace orvo
