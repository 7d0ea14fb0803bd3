#include "editor/ChangedMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace orvo {
namespace {

// Short enough to follow typing, long enough that a burst of keys costs one comparison.
constexpr int kCoalesceMs = 150;

}  // namespace

ChangedMark::ChangedMark(QWidget& window, std::function<bool()> isChanged)
    : QObject(&window), window_(window), isChanged_(std::move(isChanged)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kCoalesceMs);
    connect(&timer_, &QTimer::timeout, this, &ChangedMark::refreshWhenIdle);
}

void ChangedMark::watch(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        connect(edit, &QLineEdit::textChanged, this, &ChangedMark::controlChanged);
    } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
        connect(list, &QComboBox::currentIndexChanged, this, &ChangedMark::controlChanged);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        connect(box, &QCheckBox::toggled, this, &ChangedMark::controlChanged);
    }
}

void ChangedMark::refreshNow() {
    timer_.stop();
    window_.setWindowModified(isChanged_());
}

// The first change starts the interval; the ones that follow within it ride along.
void ChangedMark::controlChanged() {
    if (!timer_.isActive()) timer_.start();
}

// While another modal window is up (a message, a transfer's progress) the configuration may be
// in the middle of being read or written: the comparison waits until it is closed. A hidden
// window needs no mark (quick programming converts files through its controls meanwhile); the
// load that comes with each opening sets it.
void ChangedMark::refreshWhenIdle() {
    if (!window_.isVisible()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window_) {
        timer_.start();
        return;
    }
    refreshNow();
}

}  // namespace orvo
