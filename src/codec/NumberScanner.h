#pragma once
// Reads numbers one after another from a text the way the C scanner reads "%d %d %f": blanks
// before a number are skipped, a sign is allowed, a number ends at the first character that
// cannot continue it, and the first failure ends the scan. What follows the last number read
// is not looked at. Used for the masked time and address boxes and the centre point.

#include <QStringView>

namespace orvo {

class NumberScanner {
public:
    explicit NumberScanner(QStringView text) : text_(text) {}

    // A whole number. Digits beyond the range of any field are held at a bound far outside
    // every range check, so an absurd number never wraps round into a valid one.
    bool nextInteger(qint64& value);
    // A decimal number: digits with at most one ".", at least one digit, no exponent.
    bool nextReal(double& value);

private:
    void skipBlanks();
    bool takeSign();
    qsizetype takeDigits();

    QStringView text_;
    qsizetype position_ = 0;
    bool failed_ = false;
};

}  // namespace orvo
