#pragma once
// Lets a user of the highest level change the passwords of slots 2 and 5.

#include <QDialog>

namespace orvo {

class Prompts;
class TfrmNewPassword;

class TfrmChangePasswords : public QDialog {
    Q_OBJECT
public:
    TfrmChangePasswords(Prompts& prompts, QWidget* parent = nullptr);

    void setPasswordFilePath(const QString& path) { passwordFilePath_ = path; }
    // The window that asks for the new password (tests drive it).
    TfrmNewPassword& newPasswordWindow() { return *newPassword_; }

    void btnChangePassClick(int slot);

private:
    Prompts& prompts_;
    TfrmNewPassword* newPassword_;
    QString passwordFilePath_;
};

}  // namespace orvo
