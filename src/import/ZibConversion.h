#pragma once
// Takes the configuration of a ZIB unit over into an ORVO device image: every setting with a
// counterpart is written over the template's image, and every setting that cannot be taken over
// exactly is named in one message line. No files, no widgets: bytes in, image and lines out.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <set>

namespace orvo {

// A ZIB file is 256 bytes, or 512 and more; only its first 256 bytes carry settings.
constexpr int kZibSettingsSize = 256;
constexpr int kZibLongSize = 512;
// True for the number of bytes read (at most kZibLongSize) of a file that is a ZIB file.
bool isZibFileSize(qint64 bytesRead);

// The alarm type codes that the value lists name (their [AlarmType] key has a text).
using ZibAlarmTypes = std::set<int>;

struct ZibConversion {
    QByteArray image;      // the device image: the template with the ZIB settings written over it
    QStringList messages;  // one line per setting that was not taken over as it stands
    bool isClean() const { return messages.isEmpty(); }
};

// `zib` holds the file's bytes (missing bytes count as zero); `templateImage` is the device image
// the template configuration gave (kImageSize bytes; a shorter one is padded with zeros).
ZibConversion convertZib(QByteArrayView zib, QByteArrayView templateImage, const ZibAlarmTypes& alarmTypes);

}  // namespace orvo
