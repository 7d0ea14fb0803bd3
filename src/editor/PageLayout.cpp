#include "editor/PageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

namespace orvo {
namespace {

constexpr int kSpacing = 4;
constexpr int kMargin = 6;
// The alarm type group lists open this many entries high.
constexpr int kGroupListRows = 9;

QGridLayout* gridOf(QWidget* widget) { return widget ? qobject_cast<QGridLayout*>(widget->layout()) : nullptr; }

template <typename T>
T* child(QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

// Moves a widget within its grid to a new span.
void respan(QWidget* widget, int rowSpan, int columnSpan) {
    QGridLayout* grid = gridOf(widget ? widget->parentWidget() : nullptr);
    if (!grid) return;
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    grid->removeWidget(widget);
    grid->addWidget(widget, row, column, rowSpan, columnSpan);
}

// Short edits get the width of their characters; long ones share what is left.
void sizeEdits(QWidget& root) {
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        const int characters = edit->maxLength();
        if (characters > 8) continue;
        const QFontMetrics metrics(edit->font());
        const int width = metrics.horizontalAdvance(QString(qMax(characters, 2) + 1, QLatin1Char('0')));
        edit->setFixedWidth(width + 2 * metrics.averageCharWidth() + 8);
        edit->setSizePolicy(QSizePolicy::Fixed, edit->sizePolicy().verticalPolicy());
    }
}

// Every row of the group as high as its tallest kind of control, so groups side by side line up
// and a row without list or edit does not shrink.
void evenRows(QGridLayout& grid, int rowHeight) {
    for (int row = 0; row < grid.rowCount(); ++row) grid.setRowMinimumHeight(row, rowHeight);
}

// The height of the tallest edit, list or button as they are set up.
int controlRowHeight(QWidget& root) {
    int height = 0;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QPushButton*>(widget))
            height = qMax(height, widget->sizeHint().height());
    }
    return height;
}

// The lists of a family (eight protocols, sixteen white-list actions, ...) show at least this
// many characters and share the room left with the long edits; a single list is as wide as its
// longest entry. Every open list shows its entries in full.
constexpr int kListCharacters = 10;

void sizeLists(QWidget& root) {
    for (QComboBox* list : root.findChildren<QComboBox*>()) {
        const bool familyMember = list->objectName().contains(QLatin1Char('_'));
        if (familyMember) {
            list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            list->setMinimumContentsLength(kListCharacters);
            list->setSizePolicy(QSizePolicy::Expanding, list->sizePolicy().verticalPolicy());
        } else {
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        }
    }
}

// Long captions may take two lines, so a label column does not widen the window.
constexpr int kLongCaption = 28;

void wrapLongLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->text().size() > kLongCaption) label->setWordWrap(true);
}

// Buttons as wide as their captions.
void sizeButtons(QWidget& root) {
    for (QPushButton* button : root.findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        button->setFixedWidth(qMax(metrics.horizontalAdvance(button->text()) + 4 * metrics.averageCharWidth(),
                                   button->sizeHint().height()));
    }
}

// Extra room goes to the columns of long edits and lists; a group without any keeps its
// controls together on the left.
void stretchColumns(QGridLayout& grid) {
    bool stretched = false;
    for (int column = 0; column < grid.columnCount(); ++column) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            QLayoutItem* item = grid.itemAtPosition(row, column);
            QWidget* widget = item ? item->widget() : nullptr;
            if (!widget || qobject_cast<QGroupBox*>(widget)) continue;
            const bool grows = widget->maximumWidth() == QWIDGETSIZE_MAX;
            if (grows && (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)) {
                grid.setColumnStretch(column, 1);
                stretched = true;
                break;
            }
        }
    }
    // A grid gives no room to an empty column, stretch or not: a spacer takes it.
    if (!stretched) grid.addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, grid.columnCount());
}

void tightenGrids(QWidget& root, int rowHeight) {
    for (QGroupBox* group : root.findChildren<QGroupBox*>()) {
        QGridLayout* grid = gridOf(group);
        grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        grid->setHorizontalSpacing(kSpacing + 2);
        grid->setVerticalSpacing(kSpacing);
        evenRows(*grid, rowHeight);
        // Rows pack at the top of the group.
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0);
        stretchColumns(*grid);
    }
}

void arrangePage(QWidget& page) {
    QGridLayout* grid = gridOf(&page);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(kSpacing);
}

void arrangeAlarmSources(QWidget& root) {
    for (QComboBox* list : root.findChildren<QComboBox*>()) {
        if (list->objectName().startsWith(QLatin1String("cbbxAlarmTypeGroup_"))) list->setMaxVisibleItems(kGroupListRows);
    }
    if (QLabel* heading = child<QLabel>(root, "lblRadioTestAlarmCheck")) heading->setAlignment(Qt::AlignCenter);
    // The time windows have no heading; an empty one keeps their rows level with the radio rows
    // (a grid leaves out the spacing of an empty row).
    if (QGridLayout* times = gridOf(child<QWidget>(root, "gbxTimeControl"))) times->addWidget(new QLabel, 0, 0);
}

void arrangeWhiteList(QWidget& root) {
    QWidget* divider = child<QWidget>(root, "pnlWhiteList");
    respan(divider, 9, 1);
    for (const char* mark : {"pnlWLTrack_L", "pnlWLTrack_R"}) {
        QWidget* panel = child<QWidget>(root, mark);
        if (!panel) continue;
        gridOf(panel->parentWidget())->setAlignment(panel, Qt::AlignLeft);
    }
    for (QCheckBox* box : root.findChildren<QCheckBox*>()) {
        if (box->objectName().startsWith(QLatin1String("cbWL"))) {
            gridOf(box->parentWidget())->setAlignment(box, Qt::AlignHCenter);
        }
    }
}

void arrangeParameters(QWidget& root) {
    // The display group runs under all columns, the free one on the right included.
    QWidget* display = child<QWidget>(root, "gbxDisplay");
    respan(display, 1, gridOf(display->parentWidget())->columnCount());
}

void arrangeGprsGps(QWidget& root) {
    // GPRS fills the left half; GPS above area tracking the right half.
    QWidget* gprs = child<QWidget>(root, "gbxGPRS");
    respan(gprs, 2, 1);
    QGridLayout* page = gridOf(gprs->parentWidget());
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);
    page->setRowStretch(1, 1);
}

}  // namespace

void arrangePages(QTabWidget& pages) {
    for (int index = 0; index < pages.count(); ++index) arrangePage(*pages.widget(index));
    sizeEdits(pages);
    sizeLists(pages);
    sizeButtons(pages);
    wrapLongLabels(pages);
    const int rowHeight = controlRowHeight(pages);
    tightenGrids(pages, rowHeight);
    arrangeAlarmSources(pages);
    arrangeWhiteList(pages);
    arrangeParameters(pages);
    arrangeGprsGps(pages);
}

}  // namespace orvo
