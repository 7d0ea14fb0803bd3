#pragma once
// Qt's own dialogs (file dialogs, standard buttons) speak German like the rest of the program.

class QCoreApplication;

namespace orvo {

// Loads Qt's German translations (Debian package qt6-translations-l10n) into `app`; false
// when they are not installed, and Qt's dialogs then stay English.
bool installQtGermanTexts(QCoreApplication& app);

}  // namespace orvo
