#pragma once
// The configuration editor behind the editor window and the headless form: moves a configuration
// between the record stream (or the device image) and the controls, one parameter at a time, and
// keeps the controls that depend on others in line.
//
// The window calls the handlers below from its widgets' signals. While the editor itself changes
// controls (apply, the rules), the handlers ignore the signals this causes and the editor runs
// the rules it needs itself, so the window and the headless form behave the same.

#include <QString>
#include <cstdint>
#include <vector>

#include "form/AccessLevelView.h"
#include "form/EditorContext.h"
#include "form/EditorLists.h"
#include "form/KeptValues.h"
#include "form/RecordSink.h"

namespace orvo {

class ConfigBuffer;
class Controls;
class DeviceImage;
class Prompts;

enum class ApplyResult : int { Complete = 0, Incomplete = 1, UnknownVersion = 2 };

// What a collect is for. A file keeps a stored value whose control shows it but refuses it (a
// centre point out of range) as it was read, so that a Read, a backup or a saved unit never loses
// the unit's record; a write to the unit takes only values that pass their checks.
enum class CollectFor { File, Unit };

class ConfigurationEditor {
public:
    ConfigurationEditor(Controls& controls, Prompts& prompts);
    ConfigurationEditor(const ConfigurationEditor&) = delete;
    ConfigurationEditor& operator=(const ConfigurationEditor&) = delete;

    // Takes over everything `other` holds beside its controls: the lists' code maps with the
    // entries named after stored codes, the kept and remembered values, the radio test values and
    // header letters, the format version and the access view. With its controls a copy of
    // `other`'s, this editor then stands exactly where `other` stands.
    void takeStateOf(const ConfigurationEditor& other);

    // Fills every drop-down list and its code map from the value lists file at `valuesIniPath`,
    // and sets up the passive alarm units.
    void fillLists(const QString& valuesIniPath);
    const EditorLists& lists() const { return lists_; }
    // The code of a list's selected entry; 0 when nothing is selected.
    int32_t listCode(const QString& list) const;

    // The record stream to the controls; the stream is judged by the format version of its version
    // record, or of the last stream that had one.
    ApplyResult apply(ConfigBuffer& buffer);
    // The device image to the controls; true when every one of the 183 elements was handled.
    bool applyImage(const ConfigBuffer& buffer);
    // The device image to the controls as an edit of the configuration shown, whose image was
    // `before` (the ZIB import's values on its template): the values it changes are written as
    // the controls show them, or kept when no control can show them; the rest keeps what the last
    // apply kept, while its controls are as that apply left them. True as applyImage.
    bool applyImageAsEdit(const ConfigBuffer& buffer, const DeviceImage& before);
    // The controls to a fresh format-5 stream and into the device image. False when a value could
    // not be encoded; the records are written all the same and `failures` says which values.
    bool collect(ConfigBuffer& buffer, std::vector<EncodingFailure>* failures = nullptr,
                 CollectFor purpose = CollectFor::File);

    // The stored values of the last apply that the controls cannot show; collect writes them back
    // as stored until the user changes their controls.
    const std::vector<KeptValue>& keptValues() const { return kept_.values(); }

    // 0 until a stream with a version record has been applied.
    int formatVersion() const { return formatVersion_; }
    const EditorMemory& memory() const { return memory_; }

    // Click and change handlers. `byUser` is true when the user changed the control (the check box
    // holds the input focus). cbTimeControlClick returns the control that should take the focus,
    // or an empty name.
    QString cbTimeControlClick(int row, bool byUser);
    void cbRadioTestAlarmCheckClick(int position, bool byUser);
    void cbbxAlarmTypeGroup_9Change();
    void cbbxWhiteListModeClick();
    void cbGPRSActiveClick();
    void cbMdSensorActiveClick();
    // One entry for every check box's state change: runs the box's rule, if it has one.
    QString checkBoxChanged(const QString& name, bool byUser);
    // One entry for every entry the user picks in a list: runs the list's rule, if it has one.
    void listPicked(const QString& name);

    // Before a write to the unit: the man-down sensor and its activation stand for one value.
    void coupleManDown();
    // The rules that bring the controls in line; apply and apply image end with them.
    void runPostLoadRules();

    // Shows or hides what the access level of the opening password allows.
    void applyAccessLevel(int accessLevel);
    bool mptpHeaderShown() const { return view_.mptpHeaderShown; }
    bool gprsShown() const { return view_.gprsShown; }

private:
    // Marks the editor as changing controls itself: the handlers then ignore the widgets' signals.
    class OwnChanges {
    public:
        explicit OwnChanges(int& depth) : depth_(depth) { ++depth_; }
        ~OwnChanges() { --depth_; }
        OwnChanges(const OwnChanges&) = delete;
        OwnChanges& operator=(const OwnChanges&) = delete;

    private:
        int& depth_;
    };

    bool changingControls() const { return ownChanges_ > 0; }
    bool applyRecord(uint16_t id, uint8_t index, QByteArrayView data);
    void applyVersionRecord(QByteArrayView data);
    // Before an apply: the kept values and list entries of the last one go.
    void forgetKeptValues();
    // After an apply: collect tried on the controls as they are tells which values to keep; after
    // an edit, of the `edited` elements only.
    void settleKeptValues(const std::map<RecordKey, QByteArray>* edited = nullptr);
    // Every element of the image through its parameter's apply rule; the number handled.
    int applyImageElements(const DeviceImage& image);
    void collectAll(EditorContext& context, RecordSink& sink, bool keepStored, CollectFor purpose);

    // Everything the editor holds beside its controls; takeStateOf copies it whole, so whatever
    // is added here travels with it.
    struct State {
        EditorLists lists;
        EditorMemory memory;
        KeptValues kept;
        int formatVersion = 0;
        AccessView view;
    };

    Controls& controls_;
    Prompts& prompts_;
    State state_;
    EditorLists& lists_ = state_.lists;
    EditorMemory& memory_ = state_.memory;
    KeptValues& kept_ = state_.kept;
    int& formatVersion_ = state_.formatVersion;
    AccessView& view_ = state_.view;
    EditorContext context_;
    int ownChanges_ = 0;
};

}  // namespace orvo
