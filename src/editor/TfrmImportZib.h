#pragma once
// The result window of the ZIB import: one line for every setting that could not be taken over
// exactly.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvo {

class TfrmImportZib : public QDialog {
    Q_OBJECT

public:
    explicit TfrmImportZib(QWidget* parent = nullptr);

    // Caption and note set anew and the list emptied, before each import.
    void startImport();
    void addMessage(const QString& line);
    QStringList messages() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblNote_;
    QPlainTextEdit* mmoResult_;
    QPushButton* btnClose_;
};

}  // namespace orvo
