// Any bytes as a settings file: written back unchanged it keeps every byte, and setting one
// key changes what that key reads and nothing that other keys read.

#include <QByteArray>
#include <QString>

#include "FuzzTarget.h"
#include "settings/SettingsFile.h"

using namespace orvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SettingsFile file = SettingsFile::fromBytes(bytes);
    fuzz::require(file.toBytes() == bytes, "a file read and written unchanged keeps every byte");

    const QString section = QStringLiteral("Setup");
    const QString key = QStringLiteral("ConfigDirectory");
    const QString other = QStringLiteral("InstalledVersion");
    const std::optional<QString> otherBefore = file.value(section, other);
    // The value is taken from the input too, so quoting and odd characters are tried.
    const QString value = QString::fromLatin1(bytes.left(40));
    if (!file.setValue(section, key, value)) return 0;  // refused: nothing may have changed
    const SettingsFile reread = SettingsFile::fromBytes(file.toBytes());
    fuzz::require(reread.value(section, key) == value, "a key set reads back as set");
    fuzz::require(reread.value(section, other) == otherBefore, "setting one key leaves another alone");
    return 0;
}
