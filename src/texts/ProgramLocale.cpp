#include "texts/ProgramLocale.h"

namespace orvo {

QLocale programLocale() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::German) return system;
    return QLocale(QLocale::German, QLocale::Germany);
}

QString shortDate(const QDate& date) { return programLocale().toString(date, QLocale::ShortFormat); }

}  // namespace orvo
