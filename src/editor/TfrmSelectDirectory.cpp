/*
 * A dialog that edits one folder path: a text box, a Browse button that opens a folder picker at
 * the current path, and OK and Cancel. The caller sets the path with setDirectory, runs the dialog
 * and reads directory() after it is accepted. The path goes through withoutTrailingSeparator both
 * when it is put into the box and when it is read out, so both sides hold the same form.
 */
#include "editor/TfrmSelectDirectory.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/PathNames.h"
#include "texts/StringTable.h"

namespace orvo {

TfrmSelectDirectory::TfrmSelectDirectory(QWidget* parent)
    : QDialog(parent), edtActiveConfigDirectory_(new QLineEdit(this)) {
    setObjectName("frmSelectDirectory");
    setWindowTitle(lookupText(13721));
    // Only an initial size: unlike the import dialog, this one stays resizable.
    resize(459, 216);

    auto* group = new QGroupBox(lookupText(13722), this);
    group->setObjectName("gbxSelectDirectory");
    auto* info = new QLabel(lookupText(13723), group);
    info->setObjectName("lblDirectoryInfo");
    info->setWordWrap(true);
    edtActiveConfigDirectory_->setObjectName("edtActiveConfigDirectory");
    auto* browse = new QPushButton(lookupText(14003), group);
    browse->setObjectName("btnBrowse");
    auto* browseRow = new QHBoxLayout;
    browseRow->addStretch();
    browseRow->addWidget(browse);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(info);
    inside->addWidget(edtActiveConfigDirectory_);
    inside->addLayout(browseRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    // Enter in the folder box closes with OK; on a focused button it presses that button.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // The picker is kept as a member, and btnBrowseClick calls through it rather than calling
    // QFileDialog directly.
    picker_ = [](QWidget* owner, const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, caption, start);
    };
    connect(browse, &QPushButton::clicked, this, &TfrmSelectDirectory::btnBrowseClick);
    // OK and Cancel only close the dialog. Nothing is stored here; the caller takes directory()
    // after an accepted exec.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmSelectDirectory::setDirectory(const QString& directory) {
    edtActiveConfigDirectory_->setText(withoutTrailingSeparator(directory));
}

QString TfrmSelectDirectory::directory() const {
    return withoutTrailingSeparator(edtActiveConfigDirectory_->text());
}

void TfrmSelectDirectory::btnBrowseClick() {
    // The picker opens at the folder now in the box. When the user cancels, the result is empty
    // and the box keeps its text.
    const QString chosen = picker_(this, lookupText(15201), directory());
    if (!chosen.isEmpty()) edtActiveConfigDirectory_->setText(withoutTrailingSeparator(chosen));
}

}  // namespace orvo
