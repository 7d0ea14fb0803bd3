#pragma once
// Kommunikation > Verbindung...: which device the program's links use. Lists what is attached
// now (HID units and the unit's serial converters with their serial numbers) below
// "Automatisch" (the scan), and shows the device path that will be kept; the path can be
// typed. OK keeps the choice; "Verbindung testen" asks the device the links will use for its identity
// (the chosen one, or the one ORVO_PORT names, which wins).

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace orvo {

class ConnectionSetup;
class Prompts;

class TfrmConnection : public QDialog {
    Q_OBJECT
public:
    TfrmConnection(ConnectionSetup& setup, Prompts& prompts, QWidget* parent = nullptr);

    // The connection OK would keep: empty = automatic.
    QString connection() const;
    // Lists what is attached now again.
    void refreshDevices();
    void btnTestConnectionClick();
    void accept() override;

private:
    void buildWindow();
    void selectMatchingEntry();

    ConnectionSetup& setup_;
    Prompts& prompts_;
    QListWidget* devices_ = nullptr;
    QLineEdit* path_ = nullptr;
    QLabel* environmentNote_ = nullptr;
};

}  // namespace orvo
