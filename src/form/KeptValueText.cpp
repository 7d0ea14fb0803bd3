#include "form/KeptValueText.h"

#include <QByteArray>

#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kCodeNotInListId = 20780;
constexpr int kStoredBytesId = 20781;

}  // namespace

QString keptCodeText(int32_t code) { return formatText(kCodeNotInListId, {code}); }

QString keptBytesText(QByteArrayView bytes) {
    qsizetype length = bytes.size();
    while (length > 1 && bytes[length - 1] == '\0') --length;
    const QByteArray shown = bytes.first(length).toByteArray().toHex(' ').toUpper();
    return formatText(kStoredBytesId, {QString::fromLatin1(shown)});
}

}  // namespace orvo
