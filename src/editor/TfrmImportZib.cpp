/*
 * Builds the ZIB import's result dialog by hand: a note, a read-only list of messages and a Close
 * button that accepts the dialog. startImport resets the caption, the note and the list, and it
 * runs once from the constructor. The importer then appends lines with addMessage, and messages()
 * reads them back from the list's text. Each showing centres the dialog over its owner's window.
 */
#include "editor/TfrmImportZib.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "editor/StandardCaptions.h"
#include "texts/StringTable.h"

namespace orvo {

// The title bar hints are listed one by one and leave out a maximise button, which suits the fixed
// size set below.
TfrmImportZib::TfrmImportZib(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      lblNote_(new QLabel(this)),
      mmoResult_(new QPlainTextEdit(this)),
      btnClose_(new QPushButton(QString::fromUtf16(captions::kZibClose), this)) {
    setObjectName(QStringLiteral("frmImportZib"));
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A single border: the window keeps its size.
    setFixedSize(482, 347);

    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->move(8, 21);
    mmoResult_->setObjectName(QStringLiteral("mmoResult"));
    mmoResult_->setGeometry(8, 40, 467, 266);
    mmoResult_->setReadOnly(true);
    mmoResult_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoResult_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClose_->setGeometry(400, 312, 75, 25);
    btnClose_->setDefault(true);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
    startImport();
}

void TfrmImportZib::startImport() {
    setWindowTitle(lookupText(13808));
    lblNote_->setText(lookupText(15401));
    lblNote_->adjustSize();
    mmoResult_->clear();
}

void TfrmImportZib::addMessage(const QString& line) { mmoResult_->appendPlainText(line); }

QStringList TfrmImportZib::messages() const {
    const QString text = mmoResult_->toPlainText();
    // Splitting an empty text would give one empty string, so an empty list is returned instead;
    // "a\nb" gives two entries.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TfrmImportZib::showEvent(QShowEvent* event) {
    // Centred over the window that started the import (the screen when there is none).
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Example: an owner frame at (100,100) sized 800x600 has its centre at (499,399), and the
    // dialog's own centre is (240,173), so the dialog moves to (259,226). With no screen the area
    // is invalid and the position is left alone.
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                                                   : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) move(area.center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace orvo
