#pragma once
// The password settings of the value lists file, section [Security]: the default passwords
// stored in empty slots at start-up, and the master passwords as argon2id hashes (none unless
// an administrator puts them there).

#include <QList>
#include <QPair>
#include <QString>

namespace orvo {

struct SecuritySettings {
    QList<QPair<int, QString>> defaultPasswords;  // slot, password
    QString masterHash4;
    QString masterHash5;
};

SecuritySettings readSecuritySettings(const QString& settingsPath);

}  // namespace orvo
