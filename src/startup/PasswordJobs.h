#pragma once
// The password store's slow work off the window's thread: hashing and verifying with argon2id
// takes a noticeable moment, during which the start window must keep painting. One job runs at a
// time, in the order given, so a login's check always sees the default passwords stored before it.

#include <QFuture>
#include <QString>
#include <QThreadPool>

namespace orvo {

class PasswordJobs {
public:
    PasswordJobs();
    ~PasswordJobs();  // waits for the job that runs
    PasswordJobs(const PasswordJobs&) = delete;
    PasswordJobs& operator=(const PasswordJobs&) = delete;

    // Stores the default passwords of the value lists' [Security] in the slots that are empty.
    QFuture<void> storeDefaultPasswords(const QString& passwordFile, const QString& settingsPath);
    // The access level of a login entry (see CheckSec::check), with the value lists' master hashes.
    QFuture<int> check(const QString& passwordFile, const QString& settingsPath, const QString& entry);

private:
    QThreadPool pool_;
};

}  // namespace orvo
