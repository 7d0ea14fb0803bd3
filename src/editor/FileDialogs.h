#pragma once
// The file dialogs of the editor, behind one small interface so tests can choose files.

#include <QString>

class QWidget;

namespace orvo {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or an empty text when the user cancelled. `start` is the initial folder
    // joined with the initial name.
    virtual QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& start) = 0;
    virtual QString chooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& start) = 0;
};

// The platform's dialogs. They ask no overwrite question of their own: the editor asks it.
class QtFileDialogs : public FileDialogs {
public:
    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                             const QString& start) override;
    QString chooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                             const QString& start) override;
};

}  // namespace orvo
