#pragma once
// Asks for the folder where configuration files are kept by default.

#include <QDialog>
#include <functional>

class QLineEdit;

namespace orvo {

class TfrmSelectDirectory : public QDialog {
    Q_OBJECT
public:
    // The folder picker: (parent, caption, start folder) -> chosen folder, empty on cancel.
    using FolderPicker = std::function<QString(QWidget*, const QString&, const QString&)>;

    explicit TfrmSelectDirectory(QWidget* parent = nullptr);

    void setDirectory(const QString& directory);
    // The edited folder without a trailing separator.
    QString directory() const;
    void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }

    void btnBrowseClick();

private:
    QLineEdit* edtActiveConfigDirectory_;
    FolderPicker picker_;
};

}  // namespace orvo
