/*
 * Builds, once, a fixed list of control descriptions in focus order: pages, group boxes, labels,
 * edits, drop-down lists, check boxes, buttons, panels and menus, each with its parent and its
 * starting state, and its grid row and column and text ids where these apply. A CatalogueBuilder
 * remembers the page, group and menu opened last, so every entry nests under whatever was opened
 * before it; buildCatalogue calls the add functions in a fixed order, and that order becomes the
 * order of the entries. controlCatalogue keeps the result in a function-local static, and
 * findControlEntry indexes it by name on its first call. captionText and hintText turn an entry's
 * text ids into display strings through the string table, and the kind tests sort entries into
 * value holders, menu entries and focus takers.
 */
#include "form/ControlCatalogue.h"

#include <QHash>
#include <QVariant>
#include <unordered_map>

#include "texts/StringTable.h"

namespace orvo {
namespace {

// Index k gives the suffix of the k-th member of a family: radio position k = 2 gets '2', call
// entry k = 2 gets 'C', and white-list entry 10 gets 'A'.
const QString kRadioSuffixes = QStringLiteral("01234567");
const QString kCallSuffixes = QStringLiteral("ABCDEFGH");
const QString kWhiteListSuffixes = QStringLiteral("0123456789ABCDEF");

// Hint shared by the interval boxes where 0 switches the function off.
constexpr int kZeroDisablesHint = 15019;

// Appends entries in focus order; `place` sets the parent for what follows.
class CatalogueBuilder {
public:
    // Entries in the order they were added; add, label, edit, list and menuItem return references
    // into this vector, and the next push_back may move its elements.
    std::vector<ControlEntry> entries;

    // Opens a page and makes it the default parent for group(); it leaves currentParent_ alone, so
    // a group must be opened before anything is added to the new page.
    void page(const char* name, int textId) {
        ControlEntry item = make(name, ControlKind::Page);
        item.textId = textId;
        entries.push_back(item);
        currentPage_ = item.name;
    }
    // The parent is the current page unless one is named, which lets a group sit inside another
    // group (gbxDisplay inside gbxParameters). Everything added after this call goes into this
    // group until the next group call.
    void group(const char* name, int textId, int row = 0, int column = 0, const char* parent = nullptr) {
        ControlEntry item = make(name, ControlKind::GroupBox);
        item.parent = parent ? QString::fromLatin1(parent) : currentPage_;
        item.textId = textId;
        item.row = row;
        item.column = column;
        entries.push_back(item);
        currentParent_ = item.name;
    }
    // The returned reference is only valid until the next entry is pushed, so callers set its
    // fields straight away. Time edits hold "hh:mm" in 5 characters; IP edits hold four groups of
    // three digits and three dots, 15 characters.
    ControlEntry& add(const QString& name, ControlKind kind, int row, int column) {
        ControlEntry item = make(name, kind);
        item.parent = currentParent_;
        item.row = row;
        item.column = column;
        if (kind == ControlKind::TimeEdit) {
            item.maxLength = 5;
            item.initialText = QStringLiteral("00:00");
        } else if (kind == ControlKind::IpEdit) {
            item.maxLength = 15;
            item.initialText = QString::fromUtf16(kEmptyIpText);
        }
        entries.push_back(item);
        return entries.back();
    }
    ControlEntry& label(const QString& name, int textId, int row, int column) {
        ControlEntry& item = add(name, ControlKind::Label, row, column);
        item.textId = textId;
        return item;
    }
    // When digitsOnly is set the edit takes only digits; maxLength caps how many characters it
    // holds.
    ControlEntry& edit(const QString& name, int maxLength, int row, int column, bool digitsOnly = false) {
        ControlEntry& item = add(name, ControlKind::Edit, row, column);
        item.maxLength = maxLength;
        item.digitsOnly = digitsOnly;
        return item;
    }
    // valueList names the list in the value lists file that fills the drop-down; bound is stored
    // unchanged as listBound.
    ControlEntry& list(const QString& name, const char* valueList, int bound, int row, int column) {
        ControlEntry& item = add(name, ControlKind::List, row, column);
        item.valueList = QString::fromLatin1(valueList);
        item.listBound = bound;
        return item;
    }

    // Items and separators added after this call attach to this menu. Menu entries get no row or
    // column.
    void menu(const char* name, int textId) {
        ControlEntry item = make(name, ControlKind::Menu);
        item.textId = textId;
        entries.push_back(item);
        currentMenu_ = item.name;
    }
    ControlEntry& menuItem(const char* name, int textId, const char* shortcut = "") {
        ControlEntry item = make(name, ControlKind::MenuItem);
        item.parent = currentMenu_;
        item.textId = textId;
        item.shortcut = QString::fromLatin1(shortcut);
        entries.push_back(item);
        return entries.back();
    }
    void separator(const char* name) {
        ControlEntry item = make(name, ControlKind::MenuSeparator);
        item.parent = currentMenu_;
        entries.push_back(item);
    }

private:
    // A const char* name is read as Latin-1 and then goes through the QString overload.
    static ControlEntry make(const QString& name, ControlKind kind) {
        ControlEntry item;
        item.name = name;
        item.kind = kind;
        return item;
    }
    static ControlEntry make(const char* name, ControlKind kind) { return make(QString::fromLatin1(name), kind); }

    QString currentPage_;
    QString currentParent_;
    QString currentMenu_;
};

// For example member("edtRadioPos_", '3') gives "edtRadioPos_3".
QString member(const char* family, QChar suffix) { return QString::fromLatin1(family) + suffix; }

// Linear search that returns the first match, or nullptr. addGprsGps dereferences the result
// without a check, so the name must already have been added.
ControlEntry* findIn(std::vector<ControlEntry>& entries, const char* name) {
    for (ControlEntry& item : entries)
        if (item.name == QLatin1String(name)) return &item;
    return nullptr;
}

// Two groups side by side in columns 0 and 1 of the page, eight rows each; familyIndex k ties a
// button or check box to radio position k.
void addAlarmSources(CatalogueBuilder& b) {
    b.page("tbsAlarmSources", 11101);
    // Row 0 holds the heading of the test column; row k + 1 belongs to radio position k + 1,
    // in both groups, so the two halves of a row line up.
    b.group("gbxRadioAlarms", 11111, 0, 0);
    b.label(QStringLiteral("lblRadioTestAlarmCheck"), 12103, 0, 5);
    // For k = 0 the row is 1 and textNumber is 1, so captionText gives the label text followed by
    // " 1".
    for (int k = 0; k < 8; ++k) {
        const QChar s = kRadioSuffixes[k];
        const int row = k + 1;
        b.label(member("lblRadioPos_", s), 12101, row, 0).textNumber = k + 1;
        b.edit(member("edtRadioPos_", s), 4, row, 1);
        ControlEntry& get = b.add(member("btnGetRadio_", s), ControlKind::Button, row, 2);
        get.fixedText = QStringLiteral("...");
        get.familyIndex = k;
        b.label(member("lblAlarmTypePos_", s), 12102, row, 3).textNumber = k + 1;
        b.list(member("cbbxAlarmTypePos_", s), "AlarmType", 256, row, 4);
        b.add(member("cbRadioTestAlarmCheck_", s), ControlKind::CheckBox, row, 5).familyIndex = k;
    }
    // The on and off time edits start disabled; only the check box at the start of each row is
    // enabled.
    b.group("gbxTimeControl", 11112, 0, 1);
    for (int k = 0; k < 8; ++k) {
        const QChar s = kRadioSuffixes[k];
        const int row = k + 1;
        b.add(member("cbTimeControl_", s), ControlKind::CheckBox, row, 0).familyIndex = k;
        b.label(member("lblTimeControlOn_", s), 12104, row, 1);
        b.add(member("medtTimeControlOn_", s), ControlKind::TimeEdit, row, 2).initiallyEnabled = false;
        b.label(member("lblTimeControlOff_", s), 12105, row, 3);
        b.add(member("medtTimeControlOff_", s), ControlKind::TimeEdit, row, 4).initiallyEnabled = false;
    }
}

void addSequences(CatalogueBuilder& b) {
    b.page("tbsSequences", 11102);
    // The tracking group (_9) is shown last, below the test and activity groups.
    b.group("gbxSequencesForAlarmTypeGroups", 11113, 0, 0);
    // The string gives the suffixes in display order, while k is each suffix's place in natural
    // order, so text ids follow the suffix and not the row. Row 9 shows 'A' with k = 10, so its
    // label is 12211 and its hint 12223; row 11 shows '9' with k = 9, label 12210.
    const QString groupOrder = QStringLiteral("012345678AB9");
    for (int row = 0; row < groupOrder.size(); ++row) {
        const QChar s = groupOrder[row];
        const int k = QStringLiteral("0123456789AB").indexOf(s);
        b.label(member("lblAlarmTypeGroup_", s), 12201 + k, row, 0);
        b.list(member("cbbxAlarmTypeGroup_", s), "Sequence", 12, row, 1).hintId = 12213 + k;
    }
    b.group("gbxSequenceDefinitions", 11114, 0, 1);
    for (int k = 0; k < 8; ++k) {
        const QChar s = kRadioSuffixes[k];
        b.label(member("lblSequence_", s), 12231, k, 0).textNumber = k + 1;
        b.edit(member("edtSequence_", s), 8, k, 1);
    }
    b.label(QStringLiteral("lblRepeatSequences"), 12232, 8, 0);
    // One digit only, starting at "1".
    b.edit(QStringLiteral("edtRepeatSecuence"), 1, 8, 1, true).initialText = QStringLiteral("1");

    // The man-down activation (_B) is shown above the tracking one (_A); both stay hidden.
    b.group("gbxAlarmTypeActivation", 11115, 0, 2);
    // Row 10 shows 'B' (k = 11) and row 11 shows 'A' (k = 10); initiallyVisible = k < 10 hides
    // exactly these two.
    const QString activationOrder = QStringLiteral("0123456789BA");
    for (int row = 0; row < activationOrder.size(); ++row) {
        const QChar s = activationOrder[row];
        const int k = QStringLiteral("0123456789AB").indexOf(s);
        ControlEntry& box = b.add(member("cbAlarmTypeActivation_", s), ControlKind::CheckBox, row, 0);
        box.textId = 12233 + k;
        box.familyIndex = k;
        box.initiallyVisible = k < 10;
    }
}

void addCallNumbers(CatalogueBuilder& b) {
    b.page("tbsCallNumbers", 11103);
    b.group("gbxCallInformation", 11116, 0, 0);
    b.label(QStringLiteral("lblTelephoneNumber"), 12301, 0, 1);
    b.label(QStringLiteral("lblText"), 12302, 0, 2);
    b.label(QStringLiteral("lblProtocol"), 12303, 0, 3);
    b.label(QStringLiteral("lblCallAttempts"), 12304, 0, 4);
    b.label(QStringLiteral("lblContinue"), 12305, 0, 5);
    // Row 0 holds the column headings. The row label has text id 0, so its caption is the letter
    // itself, A to H, and the attempt count starts at "0".
    for (int k = 0; k < 8; ++k) {
        const QChar s = kCallSuffixes[k];
        const int row = k + 1;
        b.label(member("lblCall_", s), 0, row, 0).fixedText = QString(s);
        b.edit(member("edtTele_", s), 23, row, 1);
        b.edit(member("edtText_", s), 12, row, 2);
        b.list(member("cbbxProtocol_", s), "Protocol", 10, row, 3);
        b.edit(member("edtCallAttempts_", s), 3, row, 4, true).initialText = QStringLiteral("0");
        b.add(member("cbContinue_", s), ControlKind::CheckBox, row, 5);
    }
}

// One column of eight white-list entries: columns 0..4 for the left half, 6..10 for the right.
void addWhiteListColumn(CatalogueBuilder& b, QChar side, int firstEntry, int firstColumn) {
    // The headings in row 0 carry the side as a suffix, "_L" or "_R", so both columns have unique
    // names.
    const QString tail = QStringLiteral("_") + side;
    b.label(QStringLiteral("lblWLTelephoneNumber") + tail, 12301, 0, firstColumn + 1);
    b.label(QStringLiteral("lblWLLoc") + tail, 12405, 0, firstColumn + 2);
    b.label(QStringLiteral("lblWLTrack") + tail, 12406, 0, firstColumn + 3);
    // The panel shares its cell with lblWLTrack: same row, same column.
    b.add(QStringLiteral("pnlWLTrack") + tail, ControlKind::Panel, 0, firstColumn + 3);
    b.label(QStringLiteral("lblWLCall") + tail, 12407, 0, firstColumn + 4);
    // The right column runs entries 8 to 15. Entry 8 gets suffix '8', grid row 1 and the caption
    // "9.".
    for (int entry = firstEntry; entry < firstEntry + 8; ++entry) {
        const QChar s = kWhiteListSuffixes[entry];
        const int row = entry - firstEntry + 1;
        ControlEntry& number = b.label(member("lblWL_", s), 0, row, firstColumn);
        number.fixedText = QString::number(entry + 1) + QLatin1Char('.');
        b.edit(member("edtWLNumber_", s), 24, row, firstColumn + 1);
        b.add(member("cbWLLoc_", s), ControlKind::CheckBox, row, firstColumn + 2).familyIndex = entry;
        b.add(member("cbWLTrack_", s), ControlKind::CheckBox, row, firstColumn + 3).familyIndex = entry;
        b.list(member("cbbxWLCall_", s), "WhiteListAction", 5, row, firstColumn + 4).familyIndex = entry;
    }
}

void addIncomingCall(CatalogueBuilder& b) {
    b.page("tbsIncomingCall", 11104);
    b.group("gbxIncomingCallGeneral", 11117, 0, 0);
    b.label(QStringLiteral("lblIncomingCallMode"), 12401, 0, 0);
    b.list(QStringLiteral("cbbxIncomingCallMode"), "AutoAnswer", 10, 0, 1);
    b.label(QStringLiteral("lblServiceCenterNumber"), 12404, 0, 2);
    b.edit(QStringLiteral("edtServiceCenterNumber"), 24, 0, 3).hintId = 12411;
    b.label(QStringLiteral("lblAnswerByPortableTrigger"), 12402, 1, 0);
    b.list(QStringLiteral("cbbxAnswerByPortableTrigger"), "NoYes", 10, 1, 1);
    b.label(QStringLiteral("lblWhiteListMode"), 12403, 2, 0);
    b.list(QStringLiteral("cbbxWhiteListMode"), "WhiteListMode", 10, 2, 1);

    // The white list sits in row 1, below the general group: the left half takes columns 0 to 4,
    // pnlWhiteList column 5, the right half columns 6 to 10.
    b.group("gbxWhiteList", 11118, 1, 0);
    addWhiteListColumn(b, QLatin1Char('L'), 0, 0);
    b.add(QStringLiteral("pnlWhiteList"), ControlKind::Panel, 0, 5);
    addWhiteListColumn(b, QLatin1Char('R'), 8, 6);
}

void addParameters(CatalogueBuilder& b) {
    b.page("tbsParameters", 11105);
    b.group("gbxParametersGeneral", 11117, 0, 0);
    b.label(QStringLiteral("lblPinCode"), 12501, 0, 0);
    b.edit(QStringLiteral("edtPinCode"), 4, 0, 1, true);
    b.label(QStringLiteral("lblIdentification"), 12502, 1, 0);
    b.edit(QStringLiteral("edtIdentification"), 15, 1, 1);
    b.label(QStringLiteral("lblSignalVolume"), 12503, 2, 0);
    b.list(QStringLiteral("cbbxSignalVolume"), "SignalVolume", 10, 2, 1);
    b.label(QStringLiteral("lblHandsetVolume"), 12504, 3, 0);
    b.list(QStringLiteral("cbbxHandsetVolume"), "HandsetVolume", 10, 3, 1);
    b.label(QStringLiteral("lblHandsfreeVolume"), 12505, 4, 0);
    b.list(QStringLiteral("cbbxHandsfreeVolume"), "HandsfreeVolume", 10, 4, 1);
    b.label(QStringLiteral("lblLostGsmBeepToneInterval"), 12506, 5, 0);
    ControlEntry& lostGsm = b.edit(QStringLiteral("edtLostGsmBeepToneInterval"), 5, 5, 1, true);
    lostGsm.hintId = 15105;
    // hintText passes these three strings into text 15105 through formatText.
    lostGsm.hintArguments = {QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("65534")};
    b.label(QStringLiteral("lblMptpHeaderTranslationEnabled"), 12507, 6, 0);
    b.add(QStringLiteral("cbMPTPHeader"), ControlKind::CheckBox, 6, 1);

    b.group("gbxParameters", 11119, 0, 1);
    b.label(QStringLiteral("lblPassiveAlarmInterval"), 12508, 0, 0);
    b.edit(QStringLiteral("edtPassiveAlarmInterval"), 4, 0, 1, true).hintId = kZeroDisablesHint;
    // No value list: the two entries come from the text ids in fixedEntryIds, and the bound of 2
    // matches their count.
    ControlEntry& units = b.list(QStringLiteral("cbbxPassiveAlarmUnits"), "", 2, 0, 2);
    units.fixedEntryIds = {15018, 15017};
    b.label(QStringLiteral("lblTestAlarmInterval"), 12509, 1, 0);
    b.edit(QStringLiteral("edtTestAlarmInterval"), 4, 1, 1, true).hintId = kZeroDisablesHint;
    b.label(QStringLiteral("lblPreCallSignalDuration"), 12510, 2, 0);
    b.edit(QStringLiteral("edtPreCallSignalDuration"), 3, 2, 1, true);
    b.label(QStringLiteral("lblPreCallSignalType"), 12511, 3, 0);
    b.list(QStringLiteral("cbbxPreCallSignalType"), "PreCallSignalType", 10, 3, 1);
    b.label(QStringLiteral("lblTimeToWaitForAnswer"), 12512, 4, 0);
    b.edit(QStringLiteral("edtTimeToWaitForAnswer"), 3, 4, 1, true);
    b.label(QStringLiteral("lblWaitBetweenEvents"), 12513, 5, 0);
    b.edit(QStringLiteral("edtWaitBetweenEvents"), 2, 5, 1, true);
    b.label(QStringLiteral("lblCancelAlarmFromButton"), 12514, 6, 0);
    b.edit(QStringLiteral("edtCancelAlarmFromButton"), 1, 6, 1, true).hintId = kZeroDisablesHint;
    b.label(QStringLiteral("lblBatteryLowLevel"), 12515, 7, 0);
    b.list(QStringLiteral("cbbxBatteryLowLevel"), "BatteryLowLevel", 10, 7, 1);
    b.label(QStringLiteral("lblRadioTestAlarmInterval"), 12516, 8, 0);
    b.edit(QStringLiteral("edtRadioTestAlarmInterval"), 3, 8, 1, true).hintId = kZeroDisablesHint;

    // Nested inside gbxParameters at row 9, below its rows 0 to 8. group returns nothing, so the
    // span is set through entries.back(). The adds that follow restart at row 0 inside gbxDisplay.
    b.group("gbxDisplay", 12531, 9, 0, "gbxParameters");
    b.entries.back().columnSpan = 3;
    b.label(QStringLiteral("lblContrastLevel"), 12532, 0, 0);
    b.edit(QStringLiteral("edtDisplayContrast"), 2, 0, 1, true);
    b.add(QStringLiteral("btnReadDisplayContrast"), ControlKind::Button, 0, 2).textId = 12533;
    b.add(QStringLiteral("btnWriteDisplayContrast"), ControlKind::Button, 0, 3).textId = 12554;
}

void addGprsGps(CatalogueBuilder& b) {
    b.page("tbsGprsGps", 11106);
    b.group("gbxGPRS", 11120, 0, 0);
    // One label and one control per row. A maxLength of 0 keeps the length add gives (15 for the
    // IP edits), and other kinds keep the entry's default.
    struct Row {
        const char* label;
        int textId;
        const char* control;
        ControlKind kind;
        int maxLength;
        bool digitsOnly;
    };
    // Only the activation box and the server address are enabled before GPRS is switched on.
    static const Row rows[] = {
        {"lblGPRS_Active", 12601, "cbGPRSActive", ControlKind::CheckBox, 0, false},
        {"lblGPRS_ID", 12602, "edtGPRSID", ControlKind::Edit, 24, false},
        {"lblGPRS_APN", 12603, "edtGPRSAPN", ControlKind::Edit, 47, false},
        {"lblGPRS_Port", 12604, "edtGPRSPort", ControlKind::Edit, 5, true},
        {"lblGPRS_IP_Address", 12605, "edtGPRSServerAddress", ControlKind::Edit, 59, false},
        {"lblGPRS_DNS1", 12606, "medtGPRSDNS1", ControlKind::IpEdit, 0, false},
        {"lblGPRS_DNS2", 12607, "medtGPRSDNS2", ControlKind::IpEdit, 0, false},
        {"lblGPRS_UserName", 12608, "edtGPRSUserName", ControlKind::Edit, 31, false},
        {"lblGPRS_Password", 12609, "edtGPRSPassword", ControlKind::Edit, 31, false},
        {"lblGPRS_ServiceNumber", 12610, "edtGPRSServiceNumber", ControlKind::Edit, 24, false},
        {"lblGPRS_ConnectionMode", 12611, "cbbxGPRSConnectionMode", ControlKind::List, 0, false},
        {"lblGPRS_ReconnectInterval", 12612, "edtGPRSReconnectionInterval", ControlKind::Edit, 5, true},
        {"lblGPRS_InternationalRoamingBlocking", 12613, "cbInternationalRoamingBlock", ControlKind::CheckBox, 0,
         false},
    };
    // Row indexes the table, so row 0 is the GPRS activation box that the enabled test below
    // checks for.
    int row = 0;
    for (const Row& r : rows) {
        b.label(QString::fromLatin1(r.label), r.textId, row, 0);
        ControlEntry& control = b.add(QString::fromLatin1(r.control), r.kind, row, 1);
        if (r.maxLength > 0) control.maxLength = r.maxLength;
        control.digitsOnly = r.digitsOnly;
        control.initiallyEnabled = row == 0 || control.name == QLatin1String("edtGPRSServerAddress");
        ++row;
    }
    // The table has no value list column, so the connection mode list gets its list and bound
    // here, after the loop has added it.
    ControlEntry& mode = *findIn(b.entries, "cbbxGPRSConnectionMode");
    mode.valueList = QStringLiteral("ConnectionMode");
    mode.listBound = 10;
    findIn(b.entries, "edtGPRSServiceNumber")->hintId = 12412;

    b.group("gbxGPS", 11121, 0, 1);
    b.label(QStringLiteral("lblGPS_SleepTime"), 12614, 0, 0);
    b.edit(QStringLiteral("edtGPSSleepTime"), 5, 0, 1, true);
    b.label(QStringLiteral("lblMaxGPS_SearchTime"), 12615, 1, 0);
    b.edit(QStringLiteral("edtMaxGPSSearchTime"), 5, 1, 1, true);
    b.label(QStringLiteral("lblAGPS"), 13616, 2, 0);
    b.add(QStringLiteral("cbAGPS"), ControlKind::CheckBox, 2, 1);

    // Row 1 of column 1, below the GPS group, next to the GPRS group that fills column 0.
    b.group("gbxAreaTracking", 11123, 1, 1);
    b.label(QStringLiteral("lblAlarmWhenInOutOfArea"), 13621, 0, 0);
    b.list(QStringLiteral("cbbxAreaTrackingAlarmInOut"), "AreaTrackingAlarmInOut", 5, 0, 1);
    b.label(QStringLiteral("lblCentrePointOfArea"), 13622, 1, 0);
    b.edit(QStringLiteral("edtAreaTrackingCentrepoint"), 40, 1, 1).hintId = 13623;
    b.label(QStringLiteral("lblRadiusOfArea"), 13624, 2, 0);
    b.edit(QStringLiteral("edtAreaTrackingRadius"), 4, 2, 1, true);
    b.label(QStringLiteral("lblUpdateInterval"), 13625, 3, 0);
    b.edit(QStringLiteral("edtAreaTrackingInterval"), 5, 3, 1, true);
    b.label(QStringLiteral("lblSimpleTrackingActivated"), 13626, 4, 0);
    b.add(QStringLiteral("cbSimpleTrackingActivated"), ControlKind::CheckBox, 4, 1);
}

void addManDown(CatalogueBuilder& b) {
    b.page("tbsManDown", 11108);
    b.group("gbxManDown", 11122, 0, 0);
    b.label(QStringLiteral("lblMdSensorActive"), 13631, 0, 0);
    b.add(QStringLiteral("cbMdSensorActive"), ControlKind::CheckBox, 0, 1);
    b.label(QStringLiteral("lblMdAlertsWhen"), 13632, 1, 0);
    // Only the sensor check box starts enabled; the alert list and the four edits below start
    // disabled.
    b.list(QStringLiteral("cbbxMdAlertsWhen"), "ManDownAlert", 10, 1, 1).initiallyEnabled = false;
    struct Row {
        const char* label;
        int textId;
        const char* edit;
        int maxLength;
    };
    static const Row rows[] = {
        {"lblMdNoAlarmDuration", 13633, "edtMdNoAlarmDuration", 5},
        {"lblMdPreAlarmDuration", 13634, "edtMdPreAlarmDuration", 5},
        {"lblMdMotionSensitivity", 13635, "edtMdMotionSensitivity", 3},
        {"lblMdManDownAngle", 13636, "edtMdAngle", 2},
    };
    // The edits start at row 2, after the sensor box in row 0 and the alert list in row 1.
    int row = 2;
    for (const Row& r : rows) {
        b.label(QString::fromLatin1(r.label), r.textId, row, 0);
        b.edit(QString::fromLatin1(r.edit), r.maxLength, row, 1, true).initiallyEnabled = false;
        ++row;
    }
}

void addMenus(CatalogueBuilder& b) {
    b.menu("mnuFile", 11001);
    b.menuItem("mnuFileNew", 11002, "Ctrl+N");
    b.menuItem("mnuFileOpen", 11003, "Ctrl+O");
    b.menuItem("mnuFileSave", 11004, "Ctrl+S");
    b.menuItem("mnuFileSaveAs", 11005);
    b.menuItem("mnuFileRestoreBackup", 20707);
    b.separator("mnuFileDelimiter1");
    // Hidden but enabled: its shortcut still runs the import.
    b.menuItem("mnuFileImportZibConfig", 11006, "Ctrl+I").initiallyVisible = false;
    b.menuItem("mnuFileSelectDefaultDirectory", 11007);
    // Both disabled and hidden at the start, unlike the import item above, which stays enabled.
    ControlEntry& changeDefault = b.menuItem("mnuFileChangeDefaultConfig", 11008);
    changeDefault.initiallyEnabled = false;
    changeDefault.initiallyVisible = false;
    b.separator("mnuFileDelimiter2");
    b.menuItem("mnuFilePrint", 11009, "Ctrl+P");
    b.menuItem("mnuFilePrintPreview", 20300);
    b.menuItem("mnuFileSaveAsPdf", 20301);
    b.separator("N3");
    b.menuItem("mnuFileExit", 11010);

    b.menu("mnuComm", 11011);
    b.menuItem("mnuCommRead", 11012, "Ctrl+R");
    b.menuItem("mnuCommWrite", 11013, "Ctrl+W");
    b.menuItem("mnuCommConnection", 20500);

    b.menu("mnuTools", 11014);
    b.menuItem("mnuToolsDateAndTimeSet", 11015);
    b.menuItem("mnuToolsTechnicalInfo", 11016);
    b.menuItem("mnuToolsRebootDevice", 11017);
    b.menuItem("mnuToolsFactoryReset", 11018);
    b.separator("N1");
    b.menuItem("mnuToolsChangePasswords", 11019).initiallyVisible = false;

    b.menu("mnuHelp", 11020);
    b.menuItem("mnuHelpAbout", 11021);
}

// The order of these calls sets the order of the entries: the pages in turn, with the menus last.
std::vector<ControlEntry> buildCatalogue() {
    CatalogueBuilder b;
    addAlarmSources(b);
    addSequences(b);
    addCallNumbers(b);
    addIncomingCall(b);
    addParameters(b);
    addGprsGps(b);
    addManDown(b);
    addMenus(b);
    return std::move(b.entries);
}

}  // namespace

// The vector is built on the first call and never changed afterwards, so the returned reference
// and pointers into it stay valid for the rest of the program.
const std::vector<ControlEntry>& controlCatalogue() {
    static const std::vector<ControlEntry> catalogue = buildCatalogue();
    return catalogue;
}

const ControlEntry* findControlEntry(const QString& name) {
    // Built on the first call, this maps every name to its position in the catalogue;
    // findControlEntry returns nullptr for an unknown name and otherwise a pointer into the static
    // catalogue.
    static const std::unordered_map<QString, int, ControlNameHash> index = [] {
        std::unordered_map<QString, int, ControlNameHash> byName;
        const auto& catalogue = controlCatalogue();
        for (int i = 0; i < int(catalogue.size()); ++i) byName[catalogue[size_t(i)].name] = i;  // the last one counts
        return byName;
    }();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &controlCatalogue()[size_t(found->second)];
}

// Text id 0 means a fixed caption, such as the call letter "C" or the white-list number "9."; an
// entry with neither has an empty caption. Otherwise the looked-up text is followed by " n" when
// textNumber is set, so lblRadioPos_2 shows text 12101 followed by " 3".
QString captionText(const ControlEntry& item) {
    if (item.textId == 0) return item.fixedText;
    QString text = lookupText(item.textId);
    if (item.textNumber != 0) text += QLatin1Char(' ') + QString::number(item.textNumber);
    return text;
}

// An entry without a hint gets an empty string, and one without arguments gets the plain text.
// QStringList::value gives an empty string for a missing index, so one or two arguments fill the
// rest with empty strings, and any argument past the third is dropped.
QString hintText(const ControlEntry& item) {
    if (item.hintId == 0) return {};
    if (item.hintArguments.isEmpty()) return lookupText(item.hintId);
    // formatText takes at most the three arguments any hint needs.
    const QStringList& a = item.hintArguments;
    return formatText(item.hintId, {a.value(0), a.value(1), a.value(2)});
}

// Only these five kinds carry a configuration value; labels, buttons, panels, pages, groups and
// menu entries do not.
bool holdsValue(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::TimeEdit:
    case ControlKind::IpEdit:
    case ControlKind::List:
    case ControlKind::CheckBox:
        return true;
    default:
        return false;
    }
}

// True for a menu heading as well as its items and separators; isInMenu leaves out the heading
// itself.
bool isMenuEntry(ControlKind kind) { return kind == ControlKind::Menu || isInMenu(kind); }

bool isInMenu(ControlKind kind) { return kind == ControlKind::MenuItem || kind == ControlKind::MenuSeparator; }

// Value controls and buttons take the focus; labels, panels, groups, pages and menu entries do
// not.
bool takesFocus(ControlKind kind) { return holdsValue(kind) || kind == ControlKind::Button; }

}  // namespace orvo
