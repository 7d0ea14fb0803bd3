/*
 * Holds one link to the unit through a write from a window and takes the backup over it. open sets
 * held_ and holds the link in the runner's worker; close, which the destructor also calls,
 * releases it only while held_ is set. backUp reads the whole unit into reading_, which
 * fromReading_ shares with onLink_ to answer the questions before the write, so those answers can
 * come from the read only after backUp has filled it. The free functions build the backup place
 * from the value lists and append the backup's name or restore advice to messages.
 */
#include "unitwindows/WriteSession.h"

#include <QDir>

#include "device/DeviceLink.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "unit/UnitBackup.h"
#include "form/Prompts.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"
#include "unitwindows/TransferRunner.h"

namespace orvo {
namespace {

constexpr int kAskingUnit = 20101;
constexpr int kNoBackupQuestion = 20701;
constexpr int kBackupReadFailed = 20702;
constexpr int kBackupNotSaved = 20703;
constexpr int kBackupNotConverted = 20716;
constexpr int kBackingUp = 20706;
constexpr int kBackupNamed = 20704;
constexpr int kRestoreAdvice = 20772;

}  // namespace

BackupPlace backupPlace(const QString& valuesIniPath, const QString& configDirectory) {
    OrvoIni ini;
    ini.setPath(valuesIniPath);
    BackupPlace place;
    place.enabled =
        ini.readString(QStringLiteral("Setup"), QStringLiteral("BackupBeforeWrite")).trimmed() != QLatin1String("0");
    place.root = backupRoot(configDirectory);
    place.valuesIniPath = valuesIniPath;
    return place;
}

QString withBackupNamed(const QString& text, const QString& backupFile) {
    if (backupFile.isEmpty()) return text;
    return text + QStringLiteral("\n\n") + formatText(kBackupNamed, {backupFile});
}

QString withRestoreAdvice(const QString& detail, const QString& backupFile) {
    if (backupFile.isEmpty()) return detail;
    const QString advice = formatText(kRestoreAdvice, {backupFile, backupFile});
    return detail.isEmpty() ? advice : detail + QStringLiteral("\n\n") + advice;
}

WriteSession::WriteSession(TransferRunner& runner, DeviceLink& link, Prompts& prompts)
    : runner_(runner), link_(link), prompts_(prompts), onLink_(runner, link), fromReading_(reading_, onLink_) {}

WriteSession::~WriteSession() { close(); }

bool WriteSession::open() {
    // held_ is set before the hold is tried, so close and the destructor send a release even after
    // a failed open.
    held_ = true;
    if (showStatus_) showStatus_(lookupText(kAskingUnit));
    // True only when hold returns kLinkOk.
    return runner_.run(lookupText(kAskingUnit), [this](const TransferControl&) { return link_.hold(); }) == kLinkOk;
}

QString WriteSession::serialNumber() const { return link_.handshakeSerial(); }

void WriteSession::close() {
    if (!held_) return;
    held_ = false;
    // The release runs in the worker like the hold; its result is dropped, and the lambda returns
    // 0 for the runner.
    runner_.run(lookupText(kAskingUnit), [this](const TransferControl&) {
        link_.release();
        return 0;
    });
}

bool WriteSession::backUp(const BackupPlace& place, WriteRecord& record) {
    // With the backup turned off nothing is read, the record is left alone, and the write goes on.
    if (!place.enabled) return true;
    const QString status = lookupText(kBackingUp);
    if (showStatus_) showStatus_(status);
    QString error;
    BackupFailure failure = BackupFailure::None;
    const QString path = runner_.run(status, [&](const TransferControl& control) {
        readUnitBeforeWrite(link_, reading_, control);
        // An incomplete read gives an empty path with failure still None, which leads below to the
        // read-failed text.
        if (!reading_.complete()) return QString();
        return saveBackup(place.valuesIniPath, reading_.buffer, place.root, serialNumber(), error, failure);
    });
    // A non-empty path means the backup was saved; it is kept with native separators for display.
    if (!path.isEmpty()) {
        record.backupFile = QDir::toNativeSeparators(path);
        return true;
    }
    // Cancel during the backup's read stops the write itself.
    if (runner_.cancelled()) return false;
    // The read-failed text is the default; NotConverted replaces it with a text that carries
    // `error`, and NotSaved names the backup folder with `error` on the next line.
    QString problem = lookupText(kBackupReadFailed);
    if (failure == BackupFailure::NotConverted) problem = formatText(kBackupNotConverted, {error});
    if (failure == BackupFailure::NotSaved)
        problem = formatText(kBackupNotSaved, {QDir::toNativeSeparators(place.root)}) + QLatin1Char('\n') + error;
    // No is the default button; only an explicit Yes lets the write go on without a backup.
    return prompts_.ask(PromptKind::Warning, formatText(kNoBackupQuestion, {problem}),
                        PromptButtons::YesNoDefaultNo) == PromptAnswer::Yes;
}

}  // namespace orvo
