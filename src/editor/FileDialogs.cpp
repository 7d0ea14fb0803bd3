#include "editor/FileDialogs.h"

#include <QFileDialog>

namespace orvo {

QString QtFileDialogs::chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
    // No existence test in the dialog: a name typed without its extension comes back as typed,
    // and Open completes it or reports the file as missing.
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString QtFileDialogs::chooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

}  // namespace orvo
