#pragma once
// The results with which the service windows close; callers tell them apart.

class QWidget;

namespace orvo {

enum ModalResult : int {
    kModalOk = 1,
    kModalAbort = 3,
    kModalRetry = 4,  // the radio learning window: a code came damaged; trigger again
    kModalNo = 7,  // the radio learning window: no code within its polls
    kModalClose = 11,
};

// Centres `window` on `anchor` (the program's main window, also while it is hidden).
void centreOn(QWidget& window, const QWidget* anchor);

}  // namespace orvo
