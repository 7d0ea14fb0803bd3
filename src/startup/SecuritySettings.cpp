#include "startup/SecuritySettings.h"

#include "settings/OrvoIni.h"

namespace orvo {

namespace {

constexpr char kSection[] = "Security";

}  // namespace

SecuritySettings readSecuritySettings(const QString& settingsPath) {
    OrvoIni ini;
    ini.setPath(settingsPath);
    SecuritySettings settings;
    for (int slot : {2, 5}) {
        const QString password = ini.readString(kSection, QString("DefaultPasswordSlot%1").arg(slot));
        if (!password.isEmpty()) settings.defaultPasswords.append({slot, password});
    }
    settings.masterHash4 = ini.readString(kSection, "MasterPasswordHash4");
    settings.masterHash5 = ini.readString(kSection, "MasterPasswordHash5");
    return settings;
}

}  // namespace orvo
