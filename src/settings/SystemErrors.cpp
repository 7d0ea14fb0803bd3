#include "settings/SystemErrors.h"

#include <QSet>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#ifdef Q_OS_UNIX
#include <clocale>
#include <locale.h>
#endif

#include "texts/StringTable.h"

namespace orvo {

QString systemErrorText(int errorNumber) {
    return QString::fromLocal8Bit(std::generic_category().message(errorNumber));
}

namespace {

constexpr int kSystemsOwnWordsId = 20774;

// Every error text of the system in its untranslated English form.
const QSet<QString>& englishErrorTexts() {
    static const QSet<QString> texts = [] {
        QSet<QString> english;
#ifdef Q_OS_UNIX
        if (locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr))) {
            for (int number = 1; number < 256; ++number) english.insert(QString::fromLatin1(strerror_l(number, plain)));
            freelocale(plain);
        }
#endif
        return english;
    }();
    return texts;
}

}  // namespace

QString reasonForMessage(const QString& reason) {
    if (!englishErrorTexts().contains(reason)) return reason;
    return formatText(kSystemsOwnWordsId, {reason});
}

void reportFileSizeLimitAsError() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace orvo
