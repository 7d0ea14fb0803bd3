#pragma once
// Asks for a new password twice.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvo {

class Prompts;

class TfrmNewPassword : public QDialog {
    Q_OBJECT
public:
    TfrmNewPassword(Prompts& prompts, QWidget* parent = nullptr);

    QString newPassword() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edtPasswordChange();
    void btnOkClick();

    Prompts& prompts_;
    QLineEdit* edtPassword_;
    QLineEdit* edtPasswordRetype_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

}  // namespace orvo
