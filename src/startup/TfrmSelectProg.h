#pragma once
// The start window: prepares the working folders and templates, then lets the user pick
// detailed programming (behind a password), quick programming or Exit.

#include <QDialog>
#include <QFuture>
#include <QStringList>
#include <functional>

#include "startup/PasswordJobs.h"

class QPushButton;

namespace orvo {

class Prompts;
class TfrmPassword;

struct StartupOptions {
    QString programDir;   // where the templates lie
    QString templateDir;  // the shipped templates (program dir, build tree or share folder)
    QString versionText;  // "major.minor.release.build"
    QStringList arguments;  // the command line after the program name
    bool demo = false;      // the program runs on its emulated unit
};

class TfrmSelectProg : public QDialog {
    Q_OBJECT
public:
    TfrmSelectProg(const StartupOptions& options, Prompts& prompts, QWidget* parent = nullptr);

    // False when a working folder or the configuration folder could not be made or written:
    // the user was told which and why, nothing was written, and the program must end.
    bool ready() const { return ready_; }

    const QString& appDir() const { return appDir_; }
    const QString& configDir() const { return configDir_; }
    // The editor's default directory command changes it here, for the rest of the run.
    QString& configDir() { return configDir_; }
    const QString& defaultConfigDir() const { return defaultConfigDir_; }
    QString settingsPath() const { return appDir_ + "Values.ini"; }
    QString passwordFilePath() const { return appDir_ + "OrvoLng.tbl"; }

    // Opens the editor with the access level of a successful login; the start window is
    // hidden meanwhile.
    void setDetailedProgramming(std::function<void(int accessLevel)> open) { openEditor_ = std::move(open); }
    TfrmPassword& passwordWindow() { return *password_; }
    // Called each time the password window is about to show: the time the user takes to type is
    // the time to prepare what a login opens.
    void setPasswordAsked(std::function<void()> asked) { passwordAsked_ = std::move(asked); }
    // Shows quick programming modally; the start window is hidden meanwhile. Its button stays
    // disabled until this is given.
    void setQuickProgramming(std::function<void()> open);

    void btnDetailedProgrammingClick();
    void btnBasicProgrammingClick();

    // Stores the default passwords in the background, once; it starts by itself when the window
    // has first been painted, so a first start shows the window without waiting for the hashes.
    QFuture<void> storeDefaultPasswords();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void formCreate(const StartupOptions& options);
    void buildWindow();
    // The access level of the entry, checked in the background while the window stays
    // responsive: its buttons disabled and a busy cursor meanwhile. -1 when the window was
    // closed meanwhile.
    int checkWhileResponsive(const QString& entry);
    void setMethodButtonsEnabled(bool enabled);
    // Back from a method window: shown again with "Profi Programmierung" focused and default,
    // so Enter means it again.
    void showAgain();
    // Tells the user which folder keeps the program from starting, and why.
    void refuseToStart(const QString& folder, const QString& reason, const QString& hint = {});

    Prompts& prompts_;
    TfrmPassword* password_;
    std::function<void(int)> openEditor_;
    std::function<void()> openQuick_;
    std::function<void()> passwordAsked_;
    QString appDir_;
    QString configDir_;
    QString defaultConfigDir_;
    bool demo_ = false;
    PasswordJobs passwordJobs_;
    QFuture<void> defaultPasswords_;
    bool defaultPasswordsStarted_ = false;
    bool ready_ = false;
};

}  // namespace orvo
