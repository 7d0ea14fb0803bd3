#pragma once
// Every file the program writes goes through here: the new content replaces the file in one
// step, and a failed or interrupted write leaves the previous file whole.
//
// A replaced file keeps its permissions, and its owner and group where the system allows it;
// a new file gets the user's umask, or owner-only access for files that hold secrets.

#include <QByteArrayView>
#include <QString>

namespace orvo {

enum class NewFileAccess {
    Umask,      // as the user's umask allows
    OwnerOnly,  // read and write for the owner alone (0600)
};

// False on any failure, with the system's reason in `error` ("Permission denied",
// "No space left on device", ...).
bool writeWholeFile(const QString& path, QByteArrayView content, QString* error = nullptr,
                    NewFileAccess access = NewFileAccess::Umask);

}  // namespace orvo
