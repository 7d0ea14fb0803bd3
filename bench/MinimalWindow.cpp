// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a window
// (a label and a button), stopped right after its first paint (see PaintClock.h).

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "PaintClock.h"

namespace {

class StopAfterPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, orvo::bench::printPaintedAndQuit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Hello"));
    layout->addWidget(new QPushButton("OK"));
    StopAfterPaint stop;
    window.installEventFilter(&stop);
    window.show();
    return app.exec();
}
