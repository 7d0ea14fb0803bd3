#pragma once
// Runs a step as soon as the next modal dialog is open, so tests can answer windows that
// block in exec().

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace orvo::testing {

// Polls until a modal dialog with that objectName is shown, then runs `step` on it.
inline void whenDialogOpens(const QString& objectName, std::function<void(QDialog&)> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, step] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->objectName() == objectName) {
                timer->stop();
                timer->deleteLater();
                step(*dialog);
                return;
            }
        }
    });
    timer->start();
}

// Polls until `widget` is visible, then runs `step`.
inline void whenShown(QWidget& widget, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &widget, step] {
        if (!widget.isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

}  // namespace orvo::testing
