#include "quick/TfrmBasicProgramming.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "codec/CharClasses.h"
#include "device/ConfigTransfer.h"
#include "device/ConnectionSetup.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "unitwindows/ModalResults.h"
#include "editor/ElidedLabel.h"
#include "editor/PrintDialogs.h"
#include "editor/TfrmMain.h"
#include "unitwindows/TfrmSetDateTime.h"
#include "unitwindows/UnitAccess.h"
#include "unitwindows/WindowWrite.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "form/Prompts.h"
#include "form/WritePreChecks.h"
#include "model/ConfigFile.h"
#include "report/OrvoPrint.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kReading = 13804;
constexpr int kTableUsedUpId = 20762;
constexpr int kReadDone = 13805;
constexpr int kReadFailed = 13806;
constexpr int kReportTitle = 13901;
constexpr int kReadFromUnit = 13908;
constexpr int kWriting = 15001;
constexpr int kWriteDone = 15002;
constexpr int kWrittenAndRebooting = 15003;
constexpr int kWriteFailedText = 15004;
constexpr int kNoUnit = 15005;
constexpr int kCannotLoad = 15006;
constexpr int kCannotConvert = 15101;
constexpr int kOldFile = 15102;
constexpr int kNotAConfiguration = 15208;
constexpr int kUnknownVersion = 15103;
constexpr int kPinLengthWrong = 15109;
constexpr int kPinQuestion = 15212;
constexpr int kCaption = 16301;
constexpr int kExit = 16007;
constexpr int kNoConfiguration = 16310;
constexpr int kAskingUnit = 20101;
constexpr int kVerifying = 20102;
constexpr int kWriteCancelled = 20106;
constexpr int kWrittenRebootUnconfirmed = 20792;
constexpr int kWrittenUnverifiedRebootUnconfirmed = 20793;
constexpr int kLogoUnreadable = 20303;
constexpr int kPrinterFailed = 20305;
constexpr int kClockNotSet = 13706;
constexpr int kPinLength = 4;
constexpr int kSeriesCaption = 20620;
// How often a series looks at the attached devices.
constexpr int kWatchMs = 250;
constexpr int kListLines = 12;
const QString kExtension = QStringLiteral("Orvo");

QLabel* label(const char* name, int textId, QWidget* parent) {
    auto* widget = new QLabel(lookupText(textId), parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setWordWrap(true);
    return widget;
}

QPushButton* button(const char* name, int textId, QWidget* parent) {
    auto* widget = new QPushButton(lookupText(textId), parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoDefault(false);
    return widget;
}

}  // namespace

TfrmBasicProgramming::TfrmBasicProgramming(TfrmMain& editor, UnitAccess& unit, Prompts& prompts,
                                           PrintDialogs& printDialogs, QString programDir, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      unit_(unit),
      prompts_(prompts),
      questions_(prompts),
      printDialogs_(printDialogs),
      programDir_(std::move(programDir)),
      link_(unit.ports),
      runner_(this) {
    formCreate();
}

void TfrmBasicProgramming::formCreate() {
    setObjectName(QStringLiteral("frmBasicProgramming"));
    setWindowTitle(lookupText(kCaption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    configuration_ = new QComboBox(this);
    configuration_->setObjectName(QStringLiteral("cbbxConfiguration"));
    configuration_->setMaxVisibleItems(kListLines);
    connect(configuration_, &QComboBox::activated, this, &TfrmBasicProgramming::cbbxConfigurationChange);

    newPinCode_ = new QLineEdit(this);
    newPinCode_->setObjectName(QStringLiteral("edtNewPinCode"));
    newPinCode_->setMaxLength(kPinLength);
    // Typed keys are filtered below; a pasted text with anything but digits is refused whole.
    newPinCode_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), newPinCode_));
    newPinCode_->installEventFilter(this);
    newPinCode_->setMaximumWidth(newPinCode_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));

    auto* radioGroup = new QGroupBox(lookupText(16304), this);
    radioGroup->setObjectName(QStringLiteral("rgRadioCodes"));
    radioCodes_ = new QButtonGroup(this);
    auto* radioRows = new QVBoxLayout(radioGroup);
    for (int item = 0; item < 3; ++item) {
        auto* choice = new QRadioButton(lookupText(16305 + item), radioGroup);
        choice->setObjectName(QStringLiteral("rgRadioCodes_%1").arg(item));
        radioCodes_->addButton(choice, item);
        radioRows->addWidget(choice);
    }

    seriesBox_ = new QCheckBox(lookupText(kSeriesCaption), this);
    seriesBox_->setObjectName(QStringLiteral("cbSeriesProgramming"));
    connect(seriesBox_, &QCheckBox::clicked, this, &TfrmBasicProgramming::cbSeriesProgrammingClick);
    seriesState_ = new QLabel(this);
    seriesState_->setObjectName(QStringLiteral("lblSeriesState"));
    watch_ = new QTimer(this);
    watch_->setObjectName(QStringLiteral("tmrWatchUnits"));
    watch_->setInterval(kWatchMs);
    connect(watch_, &QTimer::timeout, this, &TfrmBasicProgramming::seriesTick);

    auto* write = button("btnWriteToOrvo", 16308, this);
    auto* readAndPrint = button("btnReadFromOrvoAndPrint", 16309, this);
    auto* exit = button("btnExit", kExit, this);
    connect(write, &QPushButton::clicked, this, &TfrmBasicProgramming::btnWriteToOrvoClick);
    connect(readAndPrint, &QPushButton::clicked, this, &TfrmBasicProgramming::btnReadFromOrvoAndPrintClick);
    connect(exit, &QPushButton::clicked, this, &TfrmBasicProgramming::btnExitClick);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("sbBasic"));
    statusBar_->setSizeGripEnabled(false);
    statusText_ = new ElidedLabel(statusBar_);
    statusText_->setObjectName(QStringLiteral("lblStatusText"));
    statusBar_->addWidget(statusText_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(write);
    buttons->addWidget(readAndPrint);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label("lblSelectConfiguration", 16302, this));
    layout->addWidget(configuration_);
    layout->addWidget(label("lblEnterPinCode", 16303, this));
    layout->addWidget(newPinCode_);
    layout->addWidget(radioGroup);
    layout->addLayout(createSeriesRow());
    layout->addWidget(seriesState_);
    layout->addWidget(tableRow_);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);
    setRadioChoice(RadioCodeChoice::KeepFirst);
}

void TfrmBasicProgramming::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) formShow();
}

void TfrmBasicProgramming::formShow() {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - frameSize().width()) / 2, area.y() + (area.height() - frameSize().height()) / 2);
    }
    newPinCode_->clear();
    setStatusText(QString());
    setRadioChoice(RadioCodeChoice::KeepFirst);
    seriesBox_->setChecked(false);
    seriesState_->clear();
    forgetTable();
    configuration_->clear();
    const QStringList names =
        QDir(configDirectory_)
            .entryList({QStringLiteral("*.") + kExtension}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    configuration_->addItems(names);
    if (!names.isEmpty()) {
        configuration_->setCurrentIndex(0);
        return;
    }
    // The message follows once the window is up, as it would after its first paint.
    QMetaObject::invokeMethod(this, &TfrmBasicProgramming::noConfigurationFound, Qt::QueuedConnection);
}

void TfrmBasicProgramming::noConfigurationFound() {
    prompts_.ask(PromptKind::Information, lookupText(kNoConfiguration), PromptButtons::Ok);
    btnExitClick();
}

bool TfrmBasicProgramming::eventFilter(QObject* watched, QEvent* event) {
    if (watched != newPinCode_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        btnWriteToOrvoClick();
        return true;
    }
    // Of the typed characters only digits reach the box; keys without one (arrows, Delete), the
    // control keys (backspace, Tab, Esc) and the editing shortcuts keep their usual work.
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint() || key->modifiers() & Qt::ControlModifier) return false;
    return !classAdmitsKey(CharClass::Numeric, text.front());
}

QString TfrmBasicProgramming::selectedPath() const {
    return QDir(configDirectory_).filePath(configuration_->currentText());
}

void TfrmBasicProgramming::cbbxConfigurationChange() {
    if (configuration_->currentIndex() < 0) return;
    QString path = selectedPath();
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".") + kExtension;
    // Only a check that the file can be read: Write reads it again.
    if (!QFileInfo(path).isFile() || readConfigFile(path, buffer_) == 0)
        questions_.ask(PromptKind::Error, lookupText(kCannotLoad), PromptButtons::Ok);
}

void TfrmBasicProgramming::btnWriteToOrvoClick() {
    if (configuration_->currentIndex() < 0 || series_.running()) return;
    if (seriesBox_->isChecked()) {
        startSeries();
        return;
    }
    WriteRecord record;
    writeOnce(record, false);
}

TfrmBasicProgramming::WriteEnd TfrmBasicProgramming::writeOnce(WriteRecord& record, bool laterUnit,
                                                              const QString& expected) {
    if (!loadSelectedFile() || !pinLengthAccepted()) return WriteEnd::NotSent;
    if (tableUsedUp()) {
        tableStops(lookupText(kTableUsedUpId));
        return WriteEnd::NotSent;
    }
    WritePolicy policy;
    setBackupAndVerify(policy, editor_.valuesIniPath(), recordsDirectory_.isEmpty() ? configDirectory_ : recordsDirectory_);
    policy.expectedSerial = expected;
    policy.radio = radioChoice();
    policy.prepareForUnit = [this](const QString& serial, WriteRecord& unitRecord, WritePolicy& forUnit) {
        if (!applyTableRow(serial)) return false;
        unitRecord.configuration = configurationLogName();
        if (rowInUse_) forUnit.tableRow = rowInUse_->number;
        choosePin(forUnit);
        return true;
    };
    // Quick programming logs the writes that sent blocks; a unit that is not there or stops
    // answering before is told on the screen only.
    policy.log = [this](const WriteRecord& written, bool sent, QString*) {
        if (sent) logWrite(written);
        return true;
    };
    policy.history = historyPlaces(QFileInfo(editor_.valuesIniPath()).absolutePath());
    policy.historyFile = configuration_->currentText();
    policy.releaseBeforeClock = true;
    policy.setClock = [this, laterUnit](DeviceLink&, WriteSteps&) {
        setStatusText(writeDoneText());
        return laterUnit ? setClockLikeFirstUnit() : askForClock();
    };
    const auto showStatus = [this](const QString& text) { setStatusText(text); };
    // Through the series' prompts: a later unit of a series gets the first unit's answers.
    RunnerSteps steps(runner_, showStatus);
    WriteJob job(unit_.link, steps, questions_);
    const WriteOutcome outcome = job.write(editor_.editor(), editor_.controls(), buffer_, policy);
    record = outcome.record;
    if (outcome.end == orvo::WriteEnd::Written) tableRowWritten();
    // Within a series the count and the last result tell it, and the next step is to unplug the
    // unit anyway; no box waits for a click.
    tellWriteOutcome(outcome, questions_, unit_.ports, showStatus, !laterUnit);
    switch (outcome.end) {
    case orvo::WriteEnd::OtherUnit:
        return WriteEnd::OtherUnit;
    case orvo::WriteEnd::Written:
        return WriteEnd::Written;
    case orvo::WriteEnd::PartlyWritten:
    case orvo::WriteEnd::NotVerified:
        return WriteEnd::Failed;
    case orvo::WriteEnd::NoUnit:
    case orvo::WriteEnd::Refused:
        break;
    }
    return WriteEnd::NotSent;
}

// The PIN box wins; empty, a table row's PIN goes when it differs from the unit's (the table is
// the answer for each unit); without either the unit keeps its PIN.
void TfrmBasicProgramming::choosePin(WritePolicy& policy) const {
    const QString wanted = newPinCode_->text();
    policy.pinSource = PinSource::Replacement;
    policy.askBeforeReplacingPin = !wanted.isEmpty();
    policy.pin = wanted;
    if (wanted.isEmpty() && rowSetsPin()) policy.pin = editor_.controls().text(QStringLiteral("edtPinCode"));
    if (policy.pin.isEmpty()) policy.pinSource = PinSource::UnitKeeps;
}

bool TfrmBasicProgramming::loadSelectedFile() {
    const QString path = selectedPath();
    if (!QFileInfo(path).isFile() || readConfigFile(path, buffer_) == 0) {
        questions_.ask(PromptKind::Error, lookupText(kCannotLoad), PromptButtons::Ok);
        return false;
    }
    buffer_.fileName = path;
    buffer_.fileState = FileState::FromFile;
    const bool textRead = readTextNotRecords(buffer_);
    switch (editor_.editor().apply(buffer_)) {
    case ApplyResult::Complete:
        break;
    case ApplyResult::Incomplete:
        // A text file is no old configuration: it is named for what it is.
        questions_.ask(PromptKind::Error, lookupText(textRead ? kNotAConfiguration : kOldFile),
                       PromptButtons::Ok);
        return false;
    case ApplyResult::UnknownVersion:
        questions_.ask(PromptKind::Error, lookupText(kUnknownVersion), PromptButtons::Ok);
        return false;
    }
    return true;
}

bool TfrmBasicProgramming::pinLengthAccepted() {
    const qsizetype length = newPinCode_->text().size();
    if (length == 0 || length == kPinLength) return true;
    questions_.ask(PromptKind::Error, lookupText(kPinLengthWrong), PromptButtons::Ok);
    return false;
}

bool TfrmBasicProgramming::askForClock() {
    TfrmSetDateTime clock(unit_.ports, questions_, unit_.anchor, this);
    clockChoice_ = ClockChoice{};
    clockChoice_.set = clock.exec() == kModalOk;
    const QDateTime closedAt = QDateTime::currentDateTime();
    if (clockChoice_.set) {
        clockChoice_.fromPc = clock.findChild<QCheckBox*>(QStringLiteral("cbUsePcDateTime"))->isChecked();
        const QDateTime chosen(clock.findChild<QDateEdit*>(QStringLiteral("dtpDate"))->date(),
                               clock.findChild<QTimeEdit*>(QStringLiteral("dtpTime"))->time());
        clockChoice_.offsetMs = closedAt.msecsTo(chosen);
    }
    return true;
}

bool TfrmBasicProgramming::setClockLikeFirstUnit() {
    if (!clockChoice_.set) return true;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime local = clockChoice_.fromPc ? now : now.addMSecs(clockChoice_.offsetMs);
    const int result = runner_.run(lookupText(kAskingUnit),
                                   [&](const TransferControl&) { return setUnitClock(link_, local); });
    if (result == kLinkOk) return true;
    questions_.ask(PromptKind::Error, lookupText(kClockNotSet), PromptButtons::Ok);
    return false;
}

void TfrmBasicProgramming::btnReadFromOrvoAndPrintClick() {
    setStatusText(lookupText(kReading));
    int result = runner_.run(lookupText(kReading),
                             [&](const TransferControl& control) { return ReadAll(unit_.link, buffer_, control); });
    QString serial;
    if (result == kLinkOk) {
        // A complete read that the editor cannot show, or a unit that will not name itself,
        // is a failed read too: the report would be wrong or nameless.
        if (!editor_.editor().applyImage(buffer_)) {
            result = kReadIncomplete;
        } else {
            result = runner_.run(lookupText(kAskingUnit),
                                 [&](const TransferControl&) { return readIdentity(unit_.link, serial); });
            if (result != kLinkOk && result != kNoLink) result = kReadIncomplete;
        }
    }
    if (result != kLinkOk) {
        failure(result == kNoLink ? kNoUnit : kReadFailed);
        return;
    }
    setStatusText(lookupText(kReadDone));
    printReport(serial);
}

void TfrmBasicProgramming::printReport(const QString& serialNumber) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printDialogs_.choosePrinter(this, printer)) return;
    if (!editor_.editor().collect(buffer_)) {
        questions_.ask(PromptKind::Error, lookupText(kCannotConvert), PromptButtons::Ok);
        return;
    }
    const ConfigBuffer copy = buffer_;
    ReportHeader header;
    header.documentTitle = lookupText(kReportTitle) + QStringLiteral(" (") + lookupText(kReadFromUnit) + QLatin1Char(')');
    header.fileName = lookupText(kReadFromUnit);
    header.identification = editor_.controls().text(QStringLiteral("edtIdentification"));
    header.serialNumber = serialNumber;
    header.copies = printer.copyCount();
    OrvoPrint report(programDir_, editor_.valuesIniPath());
    switch (report.print(printer, header, ReportView{false, false}, copy)) {
    case OrvoPrint::Result::Printed:
        break;
    case OrvoPrint::Result::LogoUnreadable:
        questions_.ask(PromptKind::Error, formatText(kLogoUnreadable, {report.logoFile()}), PromptButtons::Ok);
        break;
    case OrvoPrint::Result::DeviceFailed:
        questions_.ask(PromptKind::Error, lookupText(kPrinterFailed), PromptButtons::Ok);
        break;
    }
}

void TfrmBasicProgramming::done(int result) {
    endSeries();
    QDialog::done(result);
}

void TfrmBasicProgramming::btnExitClick() {
    newPinCode_->clear();
    reject();
}

RadioCodeChoice TfrmBasicProgramming::radioChoice() const {
    return static_cast<RadioCodeChoice>(std::max(radioCodes_->checkedId(), 0));
}

void TfrmBasicProgramming::setRadioChoice(RadioCodeChoice choice) { radioCodes_->button(int(choice))->setChecked(true); }

QString TfrmBasicProgramming::statusText() const { return statusText_->fullText(); }

void TfrmBasicProgramming::setStatusText(const QString& text) { statusText_->setFullText(text); }

void TfrmBasicProgramming::failure(int textId, const QString& detail) {
    setStatusText(lookupText(textId));
    // Without a unit the box says why, when the system told: a port in use, missing rights.
    const QString message = textId == kNoUnit ? noConnectionText(unit_.ports) : lookupText(textId);
    const QString text = detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail;
    questions_.ask(PromptKind::Error, text, PromptButtons::Ok);
}

void TfrmBasicProgramming::logWrite(const WriteRecord& record) {
    if (writeLog_) writeLog_(record);
}

}  // namespace orvo
