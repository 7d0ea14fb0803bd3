/*
 * Helpers shared by the history commands: finding the application directory whose history they
 * open, getting a store to read with its notices sent to stderr, loading stored configuration
 * bytes into a buffer and applying them on an editor, and formatting an entry's desk time.
 * openHistory builds on historyAppDir, so both follow the same --app-dir rule.
 * applyStoredConfiguration checks the value lists path first, then resets and fills the buffer,
 * and only then fills the editor's lists and applies.
 */
#include "HistorySupport.h"

#include <QDir>
#include <cstring>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "form/ConfigurationEditor.h"
#include "model/ConfigBuffer.h"
#include "settings/UserFolders.h"

namespace orvo::cli {

QString historyAppDir(const CommandContext& context) {
    // With no --app-dir, the kAppSubFolder folder under this user's data root is used.
    return context.appDir.isEmpty() ? QDir(userDataRoot()).filePath(QString::fromLatin1(kAppSubFolder)) : context.appDir;
}

ProgrammingHistory openHistory(const CommandContext& context) { return ProgrammingHistory(historyPlaces(historyAppDir(context))); }

HistoryStore* historyReader(CommandContext& context, const char* command, ProgrammingHistory& history) {
    QString notice, error;
    // The reader can set a notice even when it returns a store, so the notice is printed on its
    // own and does not mean failure.
    HistoryStore* store = history.reader(notice, error);
    if (!notice.isEmpty()) context.err << "orvo " << command << ": " << notice << "\n";
    if (!store) context.err << "orvo " << command << ": the programming history cannot be read: " << error << "\n";
    return store;
}

int applyStoredConfiguration(CommandContext& context, const char* command, const QString& what,
                             const QByteArray& bytes, ConfigurationEditor& editor, ConfigBuffer& buffer) {
    QString lists;
    // A missing value lists file ends the command with kExitInputMissing before the bytes are
    // looked at.
    if (!valueListsPath(context, command, lists)) return kExitInputMissing;
    buffer.reset();
    // Refused when under 2 bytes, not starting with "OV" or larger than the buffer's capacity; the
    // capacity test keeps the memcpy below inside the stream area.
    if (bytes.size() < 2 || !bytes.startsWith("OV") || bytes.size() > ConfigBuffer::capacity()) {
        context.err << "orvo " << command << ": " << what << ": the history holds no readable configuration there\n";
        return kExitRejected;
    }
    std::memcpy(buffer.streamBytes(), bytes.constData(), size_t(bytes.size()));
    // The used length is set to the stored size, so the editor sees only the stored bytes.
    buffer.setUsedLength(int(bytes.size()));
    editor.fillLists(lists);
    Loaded loaded;
    loaded.result = editor.apply(buffer);
    loaded.formatVersion = editor.formatVersion();
    if (loaded.result == ApplyResult::Complete) return kExitDone;
    explainRejection(context, command, what, loaded);
    context.err << "\n";
    return kExitRejected;
}

QString shownTime(const HistoryEntry& entry) {
    const QDateTime time = entry.deskTime();
    const int offset = entry.utcOffsetSeconds;
    // The sign comes from the offset and the digits from its absolute value, e.g. -5400 seconds
    // gives 90 minutes and "-01:30", and 3600 gives "+01:00".
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace orvo::cli
