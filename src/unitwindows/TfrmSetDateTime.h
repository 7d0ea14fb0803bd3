#pragma once
// The date and time window: sets the unit's clock to the computer's time (kept current once a
// second while "from PC" is checked) or to a date and time the user picks. The unit keeps UTC.

#include <QDialog>

#include "device/DeviceLink.h"
#include "unitwindows/TransferRunner.h"

class QCheckBox;
class QDateEdit;
class QTimeEdit;
class QTimer;

namespace orvo {

class Prompts;
class UnitPorts;

class TfrmSetDateTime : public QDialog {
    Q_OBJECT

public:
    // The window owns a link of its own on `ports`; it shows centred on `anchor`.
    TfrmSetDateTime(UnitPorts& ports, Prompts& prompts, const QWidget* anchor, QWidget* owner);

    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void formCreate();
    void formShow();
    void cbUsePcDateTimeClick();
    void tmrUpdateDateTimeTimer();

    DeviceLink link_;
    Prompts& prompts_;
    const QWidget* anchor_;
    TransferRunner runner_;
    QCheckBox* usePcDateTime_ = nullptr;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace orvo
