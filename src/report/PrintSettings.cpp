/*
 * Reads section [Print] of the value lists file into a PrintSettings that starts from its
 * defaults. Each number goes through readNumber, which keeps the default unless the value counts.
 */
#include "report/PrintSettings.h"

#include <QHash>

#include "settings/SettingsFile.h"

namespace orvo {
namespace {

void readNumber(const QHash<QString, QString>& keys, const char* key, int& target) {
    // The key is case-folded before lookup, as "logoname" below is looked up in folded form.
    const auto found = keys.constFind(QString::fromLatin1(key).toCaseFolded());
    if (found == keys.constEnd()) return;
    bool ok = false;
    const int value = found->trimmed().toInt(&ok);
    if (ok && value != -1) target = value;
}

}  // namespace

PrintSettings readPrintSettings(const SettingsFile& values) {
    PrintSettings settings;
    const auto keys = values.sectionValues(QStringLiteral("Print"));
    // Without a [Print] section, every default stays.
    if (!keys) return settings;
    settings.logoName = keys->value(QStringLiteral("logoname"));
    readNumber(*keys, "LogoPosX", settings.logoPosX);
    readNumber(*keys, "LogoPosY", settings.logoPosY);
    readNumber(*keys, "LogoSizeX", settings.logoSizeX);
    readNumber(*keys, "LogoSizeY", settings.logoSizeY);
    readNumber(*keys, "HeaderCenterX", settings.headerCenterX);
    readNumber(*keys, "HeaderPosX", settings.headerX);
    // A HeaderPosX that counts switches centring off, so pageHeader starts the title at headerX.
    if (settings.headerX != -1) settings.headerCenterX = -1;
    readNumber(*keys, "HeaderPosY", settings.headerY);
    readNumber(*keys, "HeaderTextSize", settings.headerTextSize);
    return settings;
}

}  // namespace orvo
