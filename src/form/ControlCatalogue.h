#pragma once
// Every control of the editor's seven pages and its menu bar as constant data: name, kind,
// limits, initial state, texts and place. The editor window and the headless form are both
// built from this list, so the two homes of the controls cannot drift apart. Pixel geometry
// stays with the window.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvo {

enum class ControlKind {
    Page,           // one page of the page control; its text is the tab's text
    GroupBox,
    Panel,          // a line or mark without behaviour
    Label,
    Edit,           // one-line text box
    TimeEdit,       // masked "hh:mm"; reads "  :  " when empty
    IpEdit,         // masked "nnn.nnn.nnn.nnn"; reads "   .   .   .   " when empty
    List,           // drop-down list without free text
    CheckBox,
    Button,
    Menu,           // a menu of the menu bar
    MenuItem,
    MenuSeparator,
};

struct ControlEntry {
    QString name;
    ControlKind kind = ControlKind::Label;
    // The page of a group box, the group box (or page) of a control, the menu of a menu item;
    // empty for pages and for the menus of the menu bar.
    QString parent;
    // Place in the parent's grid, row by row from 0; -1 for pages and menu entries.
    int row = -1;
    int column = -1;
    int columnSpan = 1;

    int maxLength = 0;          // edits: most characters the user can enter; 0 for no limit
    bool digitsOnly = false;    // the box itself refuses keys other than digits
    QString initialText;        // edits: the text at creation, as the rules read it
    bool initiallyChecked = false;
    bool initiallyEnabled = true;
    bool initiallyVisible = true;

    int textId = 0;             // caption from the string table; 0 for none
    int textNumber = 0;         // appended after one blank when not 0 ("Funkpos. 1")
    QString fixedText;          // a caption that is not looked up ("...", "A", "1.")
    int hintId = 0;             // 0 for no hint
    QStringList hintArguments;  // filled into the hint's placeholders

    int familyIndex = -1;       // 0-based member of a family (row or position number); -1 for none

    QString valueList;          // lists: the Values.ini section that fills them; empty for none
    int listBound = 0;          // lists: the most entries
    QList<int> fixedEntryIds;   // lists with fixed entries: their texts; entry n has code n

    QString shortcut;           // menu items: portable key text such as "Ctrl+N"
};

// All controls: pages in tab order, each followed by its group boxes and their controls in
// focus order; then the menus, each followed by its items in menu order.
const std::vector<ControlEntry>& controlCatalogue();

// Control names are short and looked up thousands of times for each configuration applied and
// collected: a plain FNV-1a over their characters serves them faster than the general hash.
struct ControlNameHash {
    size_t operator()(const QString& name) const noexcept {
        size_t hash = 14695981039346656037ull;
        for (const QChar c : name) hash = (hash ^ c.unicode()) * 1099511628211ull;
        return hash;
    }
};

// nullptr for a name without control.
const ControlEntry* findControlEntry(const QString& name);

// The control's caption: the looked-up text (with its number), or its fixed text.
QString captionText(const ControlEntry& item);
// The control's hint, with its arguments filled in; empty for none.
QString hintText(const ControlEntry& item);

// Whether controls of that kind carry a configuration value (texts, checks, selections).
bool holdsValue(ControlKind kind);
// Menus, their items and separators: actions of the menu bar rather than widgets.
bool isMenuEntry(ControlKind kind);
// Items and separators, which sit inside a menu.
bool isInMenu(ControlKind kind);
// The kinds the Tab key walks through.
bool takesFocus(ControlKind kind);

// The texts a masked edit reads when empty.
inline constexpr char16_t kEmptyTimeText[] = u"  :  ";
inline constexpr char16_t kEmptyIpText[] = u"   .   .   .   ";

}  // namespace orvo
