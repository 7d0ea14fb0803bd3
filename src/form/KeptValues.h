#pragma once
// Stored values that the editor's controls cannot show as they are: a code the value lists lack,
// a protocol header other than "QE" and "?!", a text with bytes behind its end, a time past
// midnight, ... Nothing changes that the technician did not change: collect writes such a value
// back byte for byte for as long as the controls it is built from are as apply left them; once
// the user changes one of them, the value follows the controls like any other.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "form/RecordNames.h"
#include "form/SpareBits.h"

namespace orvo {

class Controls;
class DeviceImage;
class EditorLists;
class Prompts;
struct CatalogueEntry;

struct KeptValue {
    RecordKey key;  // parameter id, element index (0 for a single value)
    QByteArray stored;
    // False when the editor shows all the value means and only bytes behind a text's or a
    // sequence's end differ: kept all the same, but not worth a word to the technician.
    bool named = true;
    // True when its control shows the value but refuses it (a centre point out of range): kept in
    // a file as read, never written to a unit until corrected.
    bool refused = false;
};

class KeptValues {
public:
    // Forgets every value; the check boxes that named one get their caption back.
    void forget(Controls& controls);
    // A record as apply met it. Records of another size than their parameter's, and elements
    // outside its range, are not remembered.
    void remember(uint16_t id, int index, QByteArrayView data);
    // Every element of the image; those that do not travel to the unit are never named.
    void rememberImage(const DeviceImage& image);
    // After apply: `collected` holds what collect gives for the controls as they are now, and
    // `refusedIds` the parameters whose values it refused. The remembered values it does not give
    // back are kept; a check box that alone stands for one names it as its caption. Notes the
    // state of every control. A list that shows a stored code as an entry of its own keeps it too.
    // A derived record that holds zeros holds nothing of its own: it follows its sources.
    void settle(const std::map<RecordKey, QByteArray>& collected, const std::set<uint16_t>& refusedIds,
                Controls& controls, const EditorLists& lists);

    // After an edit that applied new stored values (`edited`, the elements it changed) over the
    // last apply: each such value is kept when no control shows it, as settle keeps it; the
    // values of the last apply stay kept while their controls are as that apply left them.
    void settleEdit(const std::map<RecordKey, QByteArray>& edited, const std::map<RecordKey, QByteArray>& collected,
                    const std::set<uint16_t>& refusedIds, Controls& controls, const EditorLists& lists);

    // Every parameter element of the image, by record key.
    static std::map<RecordKey, QByteArray> elementsOf(const DeviceImage& image);
    // The parameter elements of `after` whose bytes differ from those of `before`.
    static std::map<RecordKey, QByteArray> changedElements(const DeviceImage& after, const DeviceImage& before);

    const std::vector<KeptValue>& values() const { return kept_; }
    bool isEmpty() const { return kept_.empty(); }

    // The kept elements of a parameter whose controls are as apply left them: index -> bytes.
    std::map<int, QByteArray> unchangedElements(uint16_t id, const Controls& controls) const;
    // Whether the parameter has a kept element and every one of its elements was remembered and
    // has its controls as apply left them: collect then writes it exactly as it was stored.
    bool keepsWhole(const CatalogueEntry& entry, const Controls& controls) const;
    // The bits of the parameter's stored elements that no control stands for (SpareBits.h),
    // index -> bits, for the elements whose tied list is as apply left it: collect puts them
    // back, so changing a box beside them does not clear them.
    std::map<int, SpareBits> spareBits(uint16_t id, const Controls& controls) const;

private:
    struct ControlState {
        QString text;
        bool checked = false;
        int position = -1;
        bool operator==(const ControlState&) const = default;
    };

    static ControlState stateOf(const QString& control, const Controls& controls);
    std::optional<KeptValue> keptValueOf(const RecordKey& key, const QByteArray& stored,
                                         const std::map<RecordKey, QByteArray>& collected,
                                         const std::set<uint16_t>& refusedIds, const Controls& controls,
                                         const EditorLists& lists) const;
    void restoreCaptions(Controls& controls);
    std::optional<ControlState>* appliedState(const QString& control);
    const std::optional<ControlState>* appliedState(const QString& control) const;
    void noteApplied(const QString& control, const Controls& controls);
    bool isUnchanged(const RecordKey& key, const Controls& controls) const;
    bool isUnchanged(const QString& control, const Controls& controls) const;
    void nameInCheckBoxes(Controls& controls);

    std::map<RecordKey, QByteArray> remembered_;
    std::set<RecordKey> unnamed_;
    std::vector<KeptValue> kept_;
    // The state of each control as the last apply left it, by catalogue position (a name outside
    // the catalogue apart).
    std::vector<std::optional<ControlState>> applied_;
    std::map<QString, std::optional<ControlState>> appliedElsewhere_;
    QStringList namingBoxes_;
};

// The controls a record is built from.
QStringList recordInputs(uint16_t id, int index);
// Whether the parameter's control shows its stored value as text, so that the value is checked
// as anything typed there.
bool showsStoredText(uint16_t id);

// One line per named field, "Page: label: value", in the editor's order; the elements of one field
// (the two protocol header letters) share a line.
QStringList keptValueLines(const std::vector<KeptValue>& values);
// The lines of the fields whose control shows the value but refuses it (KeptValue::refused).
QStringList refusedValueLines(const std::vector<KeptValue>& values);
// Each field's value as the lines name it, by its first record.
std::map<RecordKey, QString> keptValueTexts(const std::vector<KeptValue>& values);

// One information box that lists the named fields; nothing when there are none.
void tellKeptValues(const std::vector<KeptValue>& values, Prompts& prompts);

}  // namespace orvo
