#pragma once
// The title's mark for unsaved changes ("[*]" in the caption, as Qt programs show it), kept
// current while the user types. Comparing the configuration with its last load or save takes a
// collect of every control, so it runs at most once per short interval, never per keystroke.

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace orvo {

class ChangedMark : public QObject {
public:
    // `window` carries the mark; `isChanged` answers whether the configuration has unsaved changes.
    ChangedMark(QWidget& window, std::function<bool()> isChanged);

    // Follows the changes of this control (edit, list or check box); other widgets are ignored.
    void watch(QWidget& control);
    // Sets the mark now, after a load or a save.
    void refreshNow();

private:
    void controlChanged();
    void refreshWhenIdle();

    QWidget& window_;
    std::function<bool()> isChanged_;
    QTimer timer_;
};

}  // namespace orvo
