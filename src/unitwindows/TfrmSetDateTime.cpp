/*
 * Sets the unit's clock from a modal window. While the from-PC box is checked, the pickers show
 * the computer's date and time, refreshed by a one-second timer. Unchecking it lets the user edit
 * the pickers. OK sends the pickers' value through the transfer runner on the window's own link
 * and closes with kModalOk, or reports the error and closes with kModalAbort; Cancel closes with
 * kModalClose. Every close path passes through done() or closeEvent(), and both stop the timer.
 */
#include "unitwindows/TfrmSetDateTime.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "unitwindows/ModalResults.h"
#include "editor/StandardCaptions.h"
#include "form/Prompts.h"
#include "texts/ProgramLocale.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kCaptionId = 13701;
constexpr int kGroupId = 13702;
constexpr int kFromPcId = 13703;
constexpr int kClockNotSetId = 13706;
constexpr int kNoUnitId = 15005;
constexpr int kClockRequestStatusId = 20101;
constexpr int kTickMs = 1000;

}  // namespace

TfrmSetDateTime::TfrmSetDateTime(UnitPorts& ports, Prompts& prompts, const QWidget* anchor, QWidget* owner)
    : QDialog(owner), link_(ports), prompts_(prompts), anchor_(anchor), runner_(this) {
    formCreate();
}

void TfrmSetDateTime::formCreate() {
    setObjectName(QStringLiteral("frmSetDateTime"));
    setWindowTitle(lookupText(kCaptionId));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* group = new QGroupBox(lookupText(kGroupId), this);
    group->setObjectName(QStringLiteral("gbxSetDateTime"));
    usePcDateTime_ = new QCheckBox(lookupText(kFromPcId), group);
    usePcDateTime_->setObjectName(QStringLiteral("cbUsePcDateTime"));
    date_ = new QDateEdit(group);
    date_->setObjectName(QStringLiteral("dtpDate"));
    date_->setCalendarPopup(true);
    time_ = new QTimeEdit(group);
    time_->setObjectName(QStringLiteral("dtpTime"));
    // German dates whatever the system's locale; four-digit years, so a typed year is never
    // taken for another century.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(date_), static_cast<QDateTimeEdit*>(time_)})
        picker->setLocale(programLocale());
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(usePcDateTime_, 0, 0, 1, 2);
    grid->addWidget(date_, 1, 0);
    grid->addWidget(time_, 1, 1);

    auto* ok = new QPushButton(QString::fromUtf16(captions::kOk), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Default button: Enter in the pickers triggers OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf16(captions::kCancel), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmrUpdateDateTime"));
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &TfrmSetDateTime::tmrUpdateDateTimeTimer);
    // clicked fires only on user action, not on setChecked, so formShow sets the pickers'
    // enablement itself.
    connect(usePcDateTime_, &QCheckBox::clicked, this, &TfrmSetDateTime::cbUsePcDateTimeClick);
    connect(ok, &QPushButton::clicked, this, &TfrmSetDateTime::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmSetDateTime::btnCancelClick);
}

void TfrmSetDateTime::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show by the program resets the window.
    if (!event->spontaneous()) formShow();
}

void TfrmSetDateTime::formShow() {
    centreOn(*this, anchor_);
    // Every show starts in from-PC mode with the pickers locked, whatever the user chose last
    // time.
    usePcDateTime_->setChecked(true);
    date_->setEnabled(false);
    time_->setEnabled(false);
    timer_->start();
    // Fills the pickers at once rather than after the first one-second tick.
    tmrUpdateDateTimeTimer();
}

void TfrmSetDateTime::tmrUpdateDateTimeTimer() {
    // The computer's local time.
    const QDateTime now = QDateTime::currentDateTime();
    date_->setDate(now.date());
    time_->setTime(now.time());
}

void TfrmSetDateTime::cbUsePcDateTimeClick() {
    const bool fromPc = usePcDateTime_->isChecked();
    // Unchecking freezes the pickers on the last tick's value, which the user then edits.
    if (fromPc)
        timer_->start();
    else
        timer_->stop();
    date_->setEnabled(!fromPc);
    time_->setEnabled(!fromPc);
}

void TfrmSetDateTime::btnOkClick() {
    // In from-PC mode this is the value of the last tick, so it can lag the computer clock by up
    // to kTickMs.
    const QDateTime local(date_->date(), time_->time());
    const int result = runner_.run(lookupText(kClockRequestStatusId),
                                   [&](const TransferControl&) { return setUnitClock(link_, local); });
    if (result == kLinkOk) {
        done(kModalOk);
        return;
    }
    // kNoLink gets its own text; every other failure gets the general clock-not-set text.
    prompts_.ask(PromptKind::Error, lookupText(result == kNoLink ? kNoUnitId : kClockNotSetId), PromptButtons::Ok);
    // The window closes after an error too, with kModalAbort.
    done(kModalAbort);
}

void TfrmSetDateTime::btnCancelClick() { done(kModalClose); }

void TfrmSetDateTime::done(int result) {
    // QDialog's accept and reject also end here, so stopping the timer here covers OK, Cancel and
    // Esc.
    timer_->stop();
    QDialog::done(result);
}

void TfrmSetDateTime::closeEvent(QCloseEvent* event) {
    // The close box: the timer is stopped before the base handler runs.
    timer_->stop();
    QDialog::closeEvent(event);
}

}  // namespace orvo
