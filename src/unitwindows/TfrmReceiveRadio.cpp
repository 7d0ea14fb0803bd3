/*
 * Runs radio transmitter learning in a modal window, on a worker thread with its own `DeviceLink`
 * over the given ports. Each non-spontaneous show resets the window's state and starts the worker.
 * The worker polls once per tick until it gets a code or a damaged code, runs out of polls, or is
 * aborted. The thread's finished signal then closes the window with `outcome_`. The window and the
 * worker share `mutex_`, `aborted_` and `wake_`, which let any close wake the worker at once.
 * `done` closes only once and then waits until the worker has switched the unit out of learning.
 */
#include "unitwindows/TfrmReceiveRadio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "device/RadioLearning.h"
#include "unitwindows/ModalResults.h"
#include "editor/StandardCaptions.h"
#include "unitwindows/TransferRunner.h"
#include "unitwindows/TransmitterPicture.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kCaptionId = 15010;
constexpr int kGroupId = 15011;
constexpr int kNoteId = 15012;
constexpr int kTickMs = 1000;
// Minimum client size. `setFixedSize` grows it to the layout's size hint, so the contents are
// never cut off.
constexpr QSize kClientSize(402, 217);
constexpr QSize kPictureSize(112, 160);
// Share of the group box width given to each text. For example, a width of 380 gives lround(220.4)
// = 220 pixels.
constexpr double kTextShare = 0.58;

}  // namespace

TfrmReceiveRadio::TfrmReceiveRadio(UnitPorts& ports, const QWidget* anchor, QWidget* owner)
    : QDialog(owner), link_(ports), anchor_(anchor) {
    setObjectName(QStringLiteral("frmReceiveRadio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("gbxReceiveRadio"));
    auto* picture = new QLabel(group_);
    picture->setObjectName(QStringLiteral("imgTransmitter"));
    picture->setPixmap(transmitterPicture(kPictureSize));
    picture->setFixedSize(kPictureSize);
    action_ = new QLabel(group_);
    action_->setObjectName(QStringLiteral("lblAction"));
    action_->setWordWrap(true);
    note_ = new QLabel(group_);
    note_->setObjectName(QStringLiteral("lblNote"));
    note_->setWordWrap(true);
    abort_ = new QPushButton(QString::fromUtf16(captions::kCancel), group_);
    abort_->setObjectName(QStringLiteral("btbtnAbort"));
    auto* grid = new QGridLayout(group_);
    grid->addWidget(picture, 0, 0, 3, 1);
    grid->addWidget(action_, 0, 1);
    grid->addWidget(note_, 1, 1);
    grid->addWidget(abort_, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group_);
    setFixedSize(kClientSize.expandedTo(sizeHint()));
    connect(abort_, &QPushButton::clicked, this, &TfrmReceiveRadio::btbtnAbortClick);
}

// Wakes and joins the worker, because `learn` uses this object's members and must not outlive it.
TfrmReceiveRadio::~TfrmReceiveRadio() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    wake_.notify_all();
    if (worker_) worker_->wait();
}

void TfrmReceiveRadio::setActionText(const QString& text) {
    action_->setText(text);
    fitTextWidths();
}

void TfrmReceiveRadio::fitTextWidths() {
    // The texts take a fixed share of the group box, which has its size once laid out.
    layout()->activate();
    const int width = int(std::lround(kTextShare * group_->width()));
    action_->setFixedWidth(width);
    note_->setFixedWidth(width);
}

void TfrmReceiveRadio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore by the window system, do not start a second
    // learning run.
    if (!event->spontaneous()) formShow();
}

void TfrmReceiveRadio::formShow() {
    centreOn(*this, anchor_);
    setWindowTitle(lookupText(kCaptionId));
    group_->setTitle(lookupText(kGroupId));
    note_->setText(lookupText(kNoteId));
    fitTextWidths();
    code_ = 0;
    // Abort is the result unless the worker finds something else, so a wait that is aborted or a
    // start that fails leaves Abort.
    outcome_ = kModalAbort;
    closing_ = false;
    {
        std::lock_guard lock(mutex_);
        aborted_ = false;
    }
    workerDone_ = false;
    worker_.reset(QThread::create([this] { learn(); }));
    // The worker thread emits `finished`, so this connection is queued and `learningEnded` runs in
    // the window's thread.
    connect(worker_.get(), &QThread::finished, this, &TfrmReceiveRadio::learningEnded);
    worker_->start();
}

void TfrmReceiveRadio::learn() {
    using Clock = std::chrono::steady_clock;
    RadioLearning learning(link_);
    if (learning.start()) {
        // One poll a second; a poll that waited out the frame time-out is followed by the next
        // one at once, as a window timer's missed ticks are.
        Clock::time_point tick = Clock::now() + std::chrono::milliseconds(kTickMs);
        // With `polls_` = 2, the loop polls after ticks 1 and 2, then gives `kModalNo` after tick
        // 3 without polling again.
        for (int left = polls_;; --left) {
            // An abort during the wait ends the loop with the outcome as it stands.
            if (!waitUntil(tick)) break;
            if (left == 0) {
                outcome_ = kModalNo;
                break;
            }
            const RadioLearning::Poll poll = learning.poll();
            if (poll.kind == RadioLearning::Poll::Kind::Code) {
                code_ = poll.code;
                outcome_ = kModalOk;
                break;
            }
            if (poll.kind == RadioLearning::Poll::Kind::Damaged) {
                outcome_ = kModalRetry;
                break;
            }
            // Example: a tick due at 2000 ms, with the poll returning at 3500 ms, gives max(2000,
            // 3500), so the next poll follows at once.
            tick = std::max(tick + std::chrono::milliseconds(kTickMs), Clock::now());
        }
    } else {
        // Learning did not start: the window waits for Abort.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return aborted_; });
    }
    // Runs on both paths, before `workerDone_` tells `stopWorker` that the unit is out of
    // learning.
    learning.finish();
    workerDone_ = true;
}

bool TfrmReceiveRadio::waitUntil(std::chrono::steady_clock::time_point when) {
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, when, [this] { return aborted_; });
    // True when the time came, false when an abort woke the wait.
    return !aborted_;
}

void TfrmReceiveRadio::learningEnded() {
    // Nothing to do if `done` already closed the window, or if the window is not shown.
    if (closing_ || !isVisible()) return;
    done(outcome_);
}

void TfrmReceiveRadio::btbtnAbortClick() { done(kModalAbort); }

void TfrmReceiveRadio::reject() { btbtnAbortClick(); }

void TfrmReceiveRadio::done(int result) {
    // Abort clicks, Escape and the worker's own end can all arrive; only the first one closes the
    // window and stops the worker.
    if (closing_) return;
    closing_ = true;
    QDialog::done(result);
    stopWorker();
}

void TfrmReceiveRadio::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    wake_.notify_all();
    // The window is gone already; the unit is switched out of learning before anything else
    // may use a link (at most one frame time-out).
    TransferRunner::waitWithoutDialog([this] { return workerDone_.load(); });
    // Joins the thread itself after `learn` has returned.
    if (worker_) worker_->wait();
}

}  // namespace orvo
