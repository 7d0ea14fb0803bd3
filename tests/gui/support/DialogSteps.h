#pragma once
// Driving the program's own modal dialogs from a test: a step run on the dialog of a name each
// time it shows, and a click on one of its buttons.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace orvo::testing {

// Runs `step` on the modal dialog of that name each time it shows.
class OnDialog {
public:
    OnDialog(const QString& objectName, std::function<void(QDialog&)> step) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, objectName, step] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (!dialog || !dialog->isVisible() || dialog->objectName() != objectName || dialog == handled_) continue;
                handled_ = dialog;
                ++fired;
                step(*dialog);
                return;
            }
            if (handled_ && !handled_->isVisible()) handled_ = nullptr;
        });
        timer_.start();
    }
    int fired = 0;

private:
    QTimer timer_;
    QPointer<QDialog> handled_;  // cleared when the dialog is gone
};

inline void click(QDialog& dialog, const char* button) {
    auto* widget = dialog.findChild<QPushButton*>(button);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

}  // namespace orvo::testing
