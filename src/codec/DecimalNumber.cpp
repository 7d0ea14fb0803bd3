#include "codec/DecimalNumber.h"

namespace orvo {

bool readDecimal(const QString& text, qint64& value)
{
    const qsizetype firstDigit = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (text.size() == firstDigit)
        return false;
    for (qsizetype i = firstDigit; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    // The characters are checked above; the conversion adds the overflow check.
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (ok)
        value = number;
    return ok;
}

qint64 decimalOrZero(const QString& text)
{
    qint64 value = 0;
    return readDecimal(text, value) ? value : 0;
}

}  // namespace orvo
