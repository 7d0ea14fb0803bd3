#include "codec/NumberScanner.h"

#include <QString>

namespace orvo {
namespace {

constexpr qint64 kMagnitudeBound = 1'000'000'000'000LL;

bool isBlank(QChar c)
{
    // The blanks of the C scanner: space, tab, line feed, vertical tab, form feed, return.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void NumberScanner::skipBlanks()
{
    while (position_ < text_.size() && isBlank(text_[position_]))
        ++position_;
}

bool NumberScanner::takeSign()
{
    if (position_ < text_.size() && (text_[position_] == u'+' || text_[position_] == u'-')) {
        return text_[position_++] == u'-';
    }
    return false;
}

qsizetype NumberScanner::takeDigits()
{
    const qsizetype start = position_;
    while (position_ < text_.size() && isDigit(text_[position_]))
        ++position_;
    return position_ - start;
}

bool NumberScanner::nextInteger(qint64& value)
{
    if (failed_)
        return false;
    skipBlanks();
    const bool negative = takeSign();
    const qsizetype start = position_;
    if (takeDigits() == 0) {
        failed_ = true;
        return false;
    }
    qint64 magnitude = 0;
    for (qsizetype i = start; i < position_; ++i) {
        magnitude = magnitude * 10 + (text_[i].unicode() - u'0');
        if (magnitude > kMagnitudeBound)
            magnitude = kMagnitudeBound;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool NumberScanner::nextReal(double& value)
{
    if (failed_)
        return false;
    skipBlanks();
    const qsizetype start = position_;
    takeSign();
    qsizetype digits = takeDigits();
    if (position_ < text_.size() && text_[position_] == u'.') {
        ++position_;
        digits += takeDigits();
    }
    if (digits == 0) {
        failed_ = true;
        return false;
    }
    // QString::toDouble always reads "." as the decimal point, whatever the locale.
    bool ok = false;
    const double number = text_.mid(start, position_ - start).toString().toDouble(&ok);
    if (!ok) {
        failed_ = true;
        return false;
    }
    value = number;
    return true;
}

}  // namespace orvo
