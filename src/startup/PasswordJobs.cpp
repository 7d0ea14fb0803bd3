#include "startup/PasswordJobs.h"

#include <QtConcurrent/QtConcurrentRun>

#include "startup/CheckSec.h"
#include "startup/SecuritySettings.h"

namespace orvo {

PasswordJobs::PasswordJobs() { pool_.setMaxThreadCount(1); }

PasswordJobs::~PasswordJobs() { pool_.waitForDone(); }

QFuture<void> PasswordJobs::storeDefaultPasswords(const QString& passwordFile, const QString& settingsPath) {
    return QtConcurrent::run(&pool_, [passwordFile, settingsPath] {
        const SecuritySettings settings = readSecuritySettings(settingsPath);
        CheckSec store;
        store.open(passwordFile);
        for (const auto& [slot, password] : settings.defaultPasswords) {
            if (store.isEmpty(slot)) store.writePassword(password, slot);
        }
    });
}

QFuture<int> PasswordJobs::check(const QString& passwordFile, const QString& settingsPath, const QString& entry) {
    return QtConcurrent::run(&pool_, [passwordFile, settingsPath, entry] {
        CheckSec store;
        store.open(passwordFile);
        const SecuritySettings settings = readSecuritySettings(settingsPath);
        store.setMasterHashes(settings.masterHash4, settings.masterHash5);
        return store.check(entry);
    });
}

}  // namespace orvo
