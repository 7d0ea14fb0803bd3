#include "editor/FileDialogs.h"

#include <QFileDialog>

namespace orvo {

QString QtFileDialogs::chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString QtFileDialogs::chooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

}  // namespace orvo
