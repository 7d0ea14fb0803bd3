/*
 * Tests HeadlessForm. Its controls must match the control catalogue, and every control a parameter
 * entry refers to must exist. Unknown names must be ignored on write and read as empty, false, -1
 * or nullptr. The form must start in its initial state, keep program-set text uncut, and allow
 * list selection only within the entries present.
 */
#include <gtest/gtest.h>

#include "form/ControlCatalogue.h"
#include "form/HeadlessForm.h"
#include "form/ControlFamilies.h"
#include "form/ParameterCatalogue.h"

using namespace orvo;

TEST(HeadlessFormTest, HasExactlyTheCatalogueControls) {
    HeadlessForm form;
    for (const ControlEntry& item : controlCatalogue()) EXPECT_TRUE(form.hasControl(item.name)) << item.name.toStdString();
    // A name outside the catalogue and the empty name must both be reported as absent.
    EXPECT_FALSE(form.hasControl("edtRadioPos_8"));
    EXPECT_FALSE(form.hasControl(""));
}

TEST(HeadlessFormTest, EveryParameterControlExists) {
    HeadlessForm form;
    for (const CatalogueEntry& entry : parameterCatalogue()) {
        // The command slots are built from other controls; the activation bits name a family.
        if (entry.id == 0xF004 || entry.id == 0x0204) continue;
        // familyMember builds each control name from the entry's family, its suffixes and the
        // element number, for all entry.count elements.
        for (int element = 0; element < entry.count; ++element) {
            const QString name = familyMember(entry.family, entry.suffixes, element);
            EXPECT_TRUE(form.hasControl(name)) << std::hex << entry.id << " " << name.toStdString();
        }
    }
}

TEST(HeadlessFormTest, UnknownNamesChangeNothingAndReadEmpty) {
    HeadlessForm form;
    form.setText("edtNoSuchBox", "x");
    form.setChecked("cbNoSuchBox", true);
    form.setEnabled("cbNoSuchBox", false);
    EXPECT_EQ(form.text("edtNoSuchBox"), "");
    EXPECT_FALSE(form.isChecked("cbNoSuchBox"));
    EXPECT_FALSE(form.isEnabled("cbNoSuchBox"));
    EXPECT_FALSE(form.isVisible("cbNoSuchBox"));
    EXPECT_EQ(form.selectedPosition("cbbxNoSuchList"), -1);
    EXPECT_EQ(form.choiceList("cbbxNoSuchList"), nullptr);
    // choiceList returns nullptr both for an unknown name and for an existing control that is not
    // a list.
    EXPECT_EQ(form.choiceList("edtRadioPos_0"), nullptr);  // not a list
}

TEST(HeadlessFormTest, StartsInTheWindowsInitialState) {
    HeadlessForm form;
    EXPECT_EQ(form.text("medtTimeControlOn_0"), "00:00");
    EXPECT_FALSE(form.isEnabled("medtTimeControlOff_7"));
    EXPECT_EQ(form.text("medtGPRSDNS1"), "   .   .   .   ");
    EXPECT_EQ(form.text("edtRepeatSecuence"), "1");
    EXPECT_EQ(form.text("edtCallAttempts_H"), "0");
    EXPECT_FALSE(form.isVisible("cbAlarmTypeActivation_A"));
    EXPECT_FALSE(form.isVisible("cbAlarmTypeActivation_B"));
    EXPECT_FALSE(form.isVisible("mnuToolsChangePasswords"));
    EXPECT_TRUE(form.isEnabled("cbGPRSActive"));
    EXPECT_TRUE(form.isEnabled("edtGPRSServerAddress"));
    EXPECT_FALSE(form.isEnabled("edtGPRSID"));
    EXPECT_FALSE(form.isEnabled("cbbxMdAlertsWhen"));
    EXPECT_EQ(form.text("tbsGprsGps"), "GPRS/GPS");
    EXPECT_EQ(form.text("lblRadioPos_0"), "Funkpos. 1");
    // The list has no entries before it is filled, so nothing is selected.
    EXPECT_EQ(form.selectedPosition("cbbxProtocol_A"), -1);
}

TEST(HeadlessFormTest, ProgramSetTextsAreNotCutToTheTypingLimit) {
    // edtMdAngle takes two typed digits, but a stored angle of 180 must read back as 180.
    HeadlessForm form;
    form.setText("edtMdAngle", "180");
    EXPECT_EQ(form.text("edtMdAngle"), "180");
}

TEST(HeadlessFormTest, ListsSelectOnlyExistingEntries) {
    HeadlessForm form;
    ChoiceList* list = form.choiceList("cbbxSignalVolume");
    ASSERT_NE(list, nullptr);
    list->addEntry("Leise");
    list->addEntry("Laut");
    form.selectPosition("cbbxSignalVolume", 1);
    EXPECT_EQ(form.selectedPosition("cbbxSignalVolume"), 1);
    // Position 2 is past the two entries. The selection is then cleared to -1 rather than left at
    // 1.
    form.selectPosition("cbbxSignalVolume", 2);
    EXPECT_EQ(form.selectedPosition("cbbxSignalVolume"), -1);
    EXPECT_EQ(form.entries("cbbxSignalVolume"), QStringList({"Leise", "Laut"}));
}
