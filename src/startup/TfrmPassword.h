#pragma once
// The password prompt in front of detailed programming.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvo {

class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    void clearEntry();
    QString entry() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblEnterPassword_;
    QLineEdit* edtPassword_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
};

}  // namespace orvo
