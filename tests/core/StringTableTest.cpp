#include <gtest/gtest.h>

#include "texts/StringTable.h"
#include "texts/StringTableData.h"

using namespace orvo;

TEST(StringTable, LooksUpTextsExactly) {
    EXPECT_EQ(lookupText(10001), QString::fromUtf8("ORVO Programmiergerät"));
    EXPECT_EQ(lookupText(15102), QString::fromUtf8("Fehler bei der Datenkonvertierung.\n\rAlte "
                                                   "Konfigurationsdatei, bitte kontaktieren Sie VASK."));
    EXPECT_TRUE(lookupText(16310).startsWith("Keine Konfiguration gefunden."));
    const QString quoted = lookupText(15213);
    EXPECT_TRUE(quoted.contains(QChar(0x2018)) && quoted.contains(QChar(0x2019)));
    EXPECT_EQ(lookupText(15401), "Some parameters in selected ZIB file could not be fully imported. See below.");
}

TEST(StringTable, MissingIdsGiveEmptyTexts) {
    for (int id : {0, 10000, 15604, 15608, 16311, -1}) EXPECT_TRUE(lookupText(id).isEmpty()) << id;
}

TEST(StringTable, IdsAreAscendingSoTheSearchFindsEveryEntry) {
    for (int i = 0; i < kStringEntryCount; ++i) {
        if (i > 0) EXPECT_LT(kStringEntries[i - 1].id, kStringEntries[i].id);
        EXPECT_FALSE(lookupText(kStringEntries[i].id).isEmpty()) << kStringEntries[i].id;
    }
}

TEST(StringTable, FormattedLookupFillsPlaceholdersLeftToRight) {
    EXPECT_EQ(formatText(15104, {"20", "300"}), "Eingegebener Wert muss zwischen 20 und 300 liegen.");
    EXPECT_EQ(formatText(13907, {2, 5}), "Seite 2 von 5");
    EXPECT_EQ(formatText(15105, {"0", "20", "300"}), QString::fromUtf8("Gültiger Wertebereich ist: 0, 20...300."));
    EXPECT_EQ(formatText(13907, {7}), "Seite 7 von ") << "a missing argument leaves its place empty";
}
