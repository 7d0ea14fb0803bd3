#pragma once
// The password store OrvoLng.tbl: one salted argon2id hash per password slot, never the
// password itself. The slot that matches an entered password decides the editor's access level.

#include <QString>

namespace orvo {

class CheckSec {
public:
    static constexpr int kFirstSlot = 2;
    static constexpr int kLastSlot = 5;

    void open(const QString& path) { path_ = path; }
    const QString& path() const { return path_; }

    // True when the slot holds no valid entry: a missing or unreadable file, a slot outside
    // 2..5, or a damaged slot.
    bool isEmpty(int slot) const;
    // Stores the text's hash in the slot (an empty text is a valid password of its own),
    // creating the file first. False when the slot is outside 2..5 or the file cannot be written.
    bool writePassword(const QString& text, int slot);
    // The slot holds a valid entry and the text is its password.
    bool slotMatches(const QString& text, int slot) const;
    // The text matches one of the other two user slots (2, 3 and 5 among each other).
    bool isUsedElsewhere(const QString& text, int slot) const;
    // The access level of a login: 0, or 2, 4, 5 for the highest matching slot or master password.
    int check(const QString& text) const;

    // Master passwords come from a setting as argon2id hash strings; none by default.
    void setMasterHashes(const QString& level4Hash, const QString& level5Hash);

private:
    QString path_;
    QString masterHash4_;
    QString masterHash5_;
};

}  // namespace orvo
