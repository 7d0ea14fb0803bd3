#include "editor/InputValidation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <algorithm>

#include "editor/EditText.h"
#include "form/InputValidationFormatChecks.h"
#include "form/InputValidationKeyFilters.h"
#include "form/InputValidationRangeChecks.h"
#include "form/InputValidationTextFilters.h"
#include "editor/TfrmMain.h"
#include "editor/WidgetControls.h"
#include "form/ControlCatalogue.h"
#include "form/Prompts.h"

namespace orvo {
namespace {

// The checks one box runs.
struct BoxChecks {
    const KeyFilterRule* keyFilter = nullptr;
    const TextFilterRule* textFilter = nullptr;
    const RangeCheckRule* onChange = nullptr;
    const RangeCheckRule* onExit = nullptr;
    const FormatCheckRule* formatOnExit = nullptr;
};

// A key press whose text the line edit inserts, judged as the line edit judges it, by the first
// character: printable, private-use and formatting characters (joiners, which some layouts type
// with Ctrl+Shift). Editing keys carry no text or a control character, and Ctrl and Ctrl+Shift
// shortcuts (copy, paste, cut, undo, select all) insert nothing else; Ctrl+Alt (AltGr on some
// platforms) and Meta do type.
bool typesCharacters(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate();
}

// The focus left the box for another control of the window: not for a message box or another
// window, and not for a pop-up such as the box's own context menu.
bool leftForAnotherControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Brings the page holding the box to the front, so the box can take the focus.
void showPageOf(QWidget& box) {
    for (QWidget* widget = &box; widget; widget = widget->parentWidget()) {
        QWidget* stack = widget->parentWidget();
        auto* pages = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (pages && pages->indexOf(widget) >= 0) pages->setCurrentWidget(widget);
    }
}

// A box the user can see and change: enabled, not hidden within its page, on a page whose tab
// is shown.
bool isWithinReach(QWidget& box) {
    if (!box.isEnabled()) return false;
    for (QWidget* widget = &box; widget; widget = widget->parentWidget()) {
        QWidget* stack = widget->parentWidget();
        auto* pages = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        const int page = pages ? pages->indexOf(widget) : -1;
        // Pages behind the current one are hidden by the page control, not by a rule.
        if (page >= 0) return pages->isTabVisible(page);
        if (widget->isHidden()) return false;
    }
    return true;
}

// The contrast is sent to the unit on its own and never saved, written or printed.
bool belongsToTheConfiguration(const QString& name) { return name != QLatin1String("edtDisplayContrast"); }

// An empty address box is how the window shows a stored address of 0, "none" (a second DNS
// server that is not used): it passes when the whole configuration is checked, though leaving
// the box empty is reported.
bool isEmptyAddress(const BoxChecks& checks, const QString& text) {
    if (!checks.formatOnExit || checks.formatOnExit->format != TextFormat::IpAddress) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'.'; });
}

class InputValidator : public QObject {
public:
    InputValidator(WidgetControls& controls, Prompts& prompts, QObject* parent)
        : QObject(parent), prompts_(prompts) {
        collectChecks(controls);
        for (auto entry = checks_.cbegin(); entry != checks_.cend(); ++entry) attach(*entry.key(), entry.value());
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }

    bool checkEveryBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Rule>
    void assign(WidgetControls& controls, const std::vector<Rule>& rules, const Rule* BoxChecks::*slot,
                bool (*wanted)(const Rule&) = nullptr);
    void collectChecks(WidgetControls& controls);
    CheckVerdict exitVerdict(QLineEdit& box) const;
    void attach(QLineEdit& box, const BoxChecks& checks);

    bool filterKey(QLineEdit& box, QKeyEvent& key, const KeyFilterRule& rule);
    void filterCommittedText(QInputMethodEvent& event, const KeyFilterRule& rule);
    void textChanged(QLineEdit& box);
    bool removeRefusedCharacters(QLineEdit& box, const TextFilterRule& rule);
    void boxLeft(QLineEdit& box);
    void focusMoved(QWidget* now);
    void runExitChecks(QLineEdit& box);
    void conclude(QLineEdit& box, const CheckVerdict& verdict);

    Prompts& prompts_;
    QHash<QLineEdit*, BoxChecks> checks_;
    // The boxes with checks on exit, in the order of the pages and their controls.
    std::vector<QPointer<QLineEdit>> checkedOnExit_;
    // True while a check shows its message and sets the box's text or focus: the focus moves
    // this causes are not the user leaving a box.
    bool concluding_ = false;
    // The box the user left for the menu bar (the Alt key leads there): the menu bar gives the
    // focus back when it is done, and only going on from it to another control leaves the box.
    QPointer<QLineEdit> atMenuBar_;
};

template <typename Rule>
void InputValidator::assign(WidgetControls& controls, const std::vector<Rule>& rules, const Rule* BoxChecks::*slot,
                            bool (*wanted)(const Rule&)) {
    for (const Rule& rule : rules) {
        if (wanted && !wanted(rule)) continue;
        for (const QString& name : rule.boxes)
            if (auto* box = qobject_cast<QLineEdit*>(controls.widget(name))) checks_[box].*slot = &rule;
    }
}

void InputValidator::collectChecks(WidgetControls& controls) {
    assign(controls, keyFilterRules(), &BoxChecks::keyFilter);
    assign(controls, textFilterRules(), &BoxChecks::textFilter);
    assign<RangeCheckRule>(controls, rangeCheckRules(), &BoxChecks::onChange,
                           [](const RangeCheckRule& rule) { return rule.moment == CheckMoment::OnChange; });
    assign<RangeCheckRule>(controls, rangeCheckRules(), &BoxChecks::onExit,
                           [](const RangeCheckRule& rule) { return rule.moment == CheckMoment::OnExit; });
    assign(controls, formatCheckRules(), &BoxChecks::formatOnExit);
    for (const ControlEntry& item : controlCatalogue()) {
        auto* box = qobject_cast<QLineEdit*>(controls.widget(item.name));
        const auto found = box ? checks_.constFind(box) : checks_.constEnd();
        if (found == checks_.constEnd() || !belongsToTheConfiguration(item.name)) continue;
        if (found->onExit || found->formatOnExit) checkedOnExit_.emplace_back(box);
    }
}

CheckVerdict InputValidator::exitVerdict(QLineEdit& box) const {
    const BoxChecks& checks = checks_.value(&box);
    const QString text = ruleText(box);
    return checks.onExit ? rangeCheck(*checks.onExit, text) : formatCheck(*checks.formatOnExit, text);
}

// As if the user left every box in turn: a box that passes takes the text its check gives it
// (the normalised centre point); the first that fails is shown, focused and reported, and the
// rest wait for the next attempt.
bool InputValidator::checkEveryBox() {
    for (const QPointer<QLineEdit>& guarded : checkedOnExit_) {
        if (!guarded || !isWithinReach(*guarded)) continue;
        QLineEdit& box = *guarded;
        if (isEmptyAddress(checks_.value(&box), ruleText(box))) continue;
        const CheckVerdict verdict = exitVerdict(box);
        const QScopedValueRollback<bool> concluding(concluding_, true);
        if (!verdict.failed) {
            if (verdict.newText && *verdict.newText != ruleText(box)) setRuleText(box, *verdict.newText);
            continue;
        }
        showPageOf(box);
        box.setFocus(Qt::OtherFocusReason);
        prompts_.ask(PromptKind::Error, verdict.message, PromptButtons::Ok);
        if (!guarded) return false;
        if (verdict.newText && *verdict.newText != ruleText(box)) setRuleText(box, *verdict.newText);
        box.setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void InputValidator::attach(QLineEdit& box, const BoxChecks& checks) {
    box.installEventFilter(this);
    // textChanged, unlike textEdited, also reports the texts the program sets.
    if (checks.textFilter || checks.onChange)
        connect(&box, &QLineEdit::textChanged, this, [this, &box] { textChanged(box); });
}

bool InputValidator::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto found = box ? checks_.constFind(box) : checks_.constEnd();
    if (found == checks_.constEnd()) return QObject::eventFilter(watched, event);
    const BoxChecks& checks = found.value();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (checks.keyFilter) return filterKey(*box, *static_cast<QKeyEvent*>(event), *checks.keyFilter);
        break;
    case QEvent::InputMethod:
        if (checks.keyFilter) filterCommittedText(*static_cast<QInputMethodEvent*>(event), *checks.keyFilter);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MenuBarFocusReason)
            atMenuBar_ = box;
        else if (leftForAnotherControl(reason))
            boxLeft(*box);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// True when the key press is taken away from the box.
bool InputValidator::filterKey(QLineEdit& box, QKeyEvent& key, const KeyFilterRule& rule) {
    if (!typesCharacters(key)) return false;
    const QString admitted = admittedTypedText(rule, key.text());
    if (admitted == key.text()) return false;
    if (admitted.isEmpty()) return true;
    // Letters that the box takes as capitals arrive as a key press of their own.
    QKeyEvent capitals(key.type(), key.key(), key.modifiers(), admitted, key.isAutoRepeat(), quint16(key.count()));
    QCoreApplication::sendEvent(&box, &capitals);
    return true;
}

// Text composed with dead keys or an input method arrives without a key press of its own.
void InputValidator::filterCommittedText(QInputMethodEvent& event, const KeyFilterRule& rule) {
    const QString committed = event.commitString();
    if (committed.isEmpty()) return;
    const QString admitted = admittedTypedText(rule, committed);
    if (admitted != committed) event.setCommitString(admitted, event.replacementStart(), event.replacementLength());
}

void InputValidator::textChanged(QLineEdit& box) {
    const BoxChecks& checks = checks_.value(&box);
    // Removing characters changes the text again, and the checks run on that text.
    if (checks.textFilter && removeRefusedCharacters(box, *checks.textFilter)) return;
    if (!checks.onChange) return;
    const CheckVerdict verdict = rangeCheck(*checks.onChange, ruleText(box));
    if (verdict.failed) conclude(box, verdict);
}

// True when characters were removed.
bool InputValidator::removeRefusedCharacters(QLineEdit& box, const TextFilterRule& rule) {
    const QString text = box.text();
    const QString kept = filteredText(rule, text);
    if (kept == text) return false;
    // The caret stays behind the characters it followed.
    const int caret = box.cursorPosition();
    const int caretAfterwards = int(filteredText(rule, text.left(caret)).size());
    setRuleText(box, kept);
    box.setCursorPosition(caretAfterwards);
    return true;
}

// The checks on exit run once the focus has settled on the control the user went to, never in
// the middle of Qt's focus change.
void InputValidator::boxLeft(QLineEdit& box) {
    const BoxChecks& checks = checks_.value(&box);
    if (concluding_ || (!checks.onExit && !checks.formatOnExit)) return;
    QMetaObject::invokeMethod(
        this, [this, guarded = QPointer<QLineEdit>(&box)] { if (guarded) runExitChecks(*guarded); },
        Qt::QueuedConnection);
}

// Menus and other windows opened from the menu bar are no control of the window.
void InputValidator::focusMoved(QWidget* now) {
    if (!atMenuBar_ || !now || now->window() != atMenuBar_->window() || qobject_cast<QMenuBar*>(now)) return;
    QLineEdit* box = atMenuBar_;
    atMenuBar_ = nullptr;
    if (now != box) boxLeft(*box);
}

void InputValidator::runExitChecks(QLineEdit& box) {
    if (concluding_ || !box.window()->isVisible()) return;
    const CheckVerdict verdict = exitVerdict(box);
    if (verdict.failed || verdict.newText) conclude(box, verdict);
}

// Shows the message of a failed check, then sets the box's text and focus as the check says.
void InputValidator::conclude(QLineEdit& box, const CheckVerdict& verdict) {
    const QScopedValueRollback<bool> concluding(concluding_, true);
    QPointer<QLineEdit> guarded(&box);
    if (verdict.failed) prompts_.ask(PromptKind::Error, verdict.message, PromptButtons::Ok);
    if (!guarded) return;
    if (verdict.newText && *verdict.newText != ruleText(box)) setRuleText(box, *verdict.newText);
    if (verdict.failed && verdict.focusesBox && box.isEnabled()) {
        showPageOf(box);
        box.setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

std::function<bool()> installInputValidation(TfrmMain& window) {
    auto* validator = new InputValidator(window.widgetControls(), window.prompts(), &window);
    return [validator = QPointer<InputValidator>(validator)] { return !validator || validator->checkEveryBox(); };
}

}  // namespace orvo
