// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/PresetsStore.h"

#include "ConfigTestUtil.h"
#include "support/FileSizeLimit.h"
#include "text/Texte.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

using test::ReadAll;
using test::WriteAll;
using Names = std::vector<std::string>;

// The exact line PresetLine gives for the first factory preset in German; the name holds a blank
// and is written in double quotes. Later tests use it as a whole file and as the expected start of
// a saved file.
const std::string kGermanFactoryNT =
    "\"NAME=Werkseinstellung nT\",PAGE=gereinst,ID1=0,ID2=0,eMesMagFlussd=nT,"
    "eErgLEDModus=aktive,eHochpass=mix,eAPO=6015,eHolster=mit,eErgLogwann=mit,"
    "eGefMesgAulz281=mittel";

// Each test starts from the state of test::ConfigStateTest with an empty in-memory preset list.
// PresetList() is shared state, so clearing it keeps presets added by one test out of the next.
class Presets : public test::ConfigStateTest
{
protected:
    void SetUp() override
    {
        test::ConfigStateTest::SetUp();
        // Must run after the base SetUp, so the list is cleared once the base state is in place.
        PresetList().clear();
    }
    // Writes the file under its new name, VURodor.ini, in the test folder. LoadPresets and
    // SavePresets read and write that same folder.
    void WriteIni(const std::string& content) { WriteAll(Path("VURodor.ini"), content); }
};

TEST_F(Presets, FactoryPresetLineInGerman)
{
    SetSprache(German);
    const std::vector<TVoreinst> factory = FactoryPresets();
    // Two factory presets. The second differs from the first in its name, in ID2 (1) and in
    // Settings[1] (1).
    ASSERT_EQ(factory.size(), 2u);
    EXPECT_EQ(PresetLine(factory[0]), kGermanFactoryNT);
    EXPECT_EQ(factory[1].Name, "Werkseinstellung mG");
    EXPECT_EQ(factory[1].ID2, 1);
    EXPECT_EQ(factory[1].Settings[1], 1);
}

TEST_F(Presets, WithoutAFileOnlyTheFactoryPresetsAreThere)
{
    SetSprache(English);
    LoadPresets(Folder());
    // With no file in the folder, the device page lists just the two English factory presets, in
    // that order. The internal page is empty.
    EXPECT_EQ(FillPresetList(esGereinstellungen),
              (Names{"Factory Setting nT", "Factory Setting mG"}));
    EXPECT_TRUE(FillPresetList(esIntern).empty());
}

TEST_F(Presets, SavedAndLoadedAgainWithCommaQuoteAndBlankInTheName)
{
    SetSprache(English);
    LoadPresets(Folder());
    TVoreinst p;
    p.Page = esGereinstellungen;
    p.Name = "Lab, \"quiet\" room";
    p.ID1 = 12345;
    p.ID2 = 0;
    p.Settings[1] = 1;
    p.Settings[4] = 2;
    p.Settings[5] = 3;
    p.Settings[25] = 3;
    ASSERT_TRUE(AddPreset(p));
    ASSERT_TRUE(SavePresets(Folder()));

    const std::string file = ReadAll(Path("VURodor.ini"));
    EXPECT_NE(file.find("\"NAME=Lab, \"\"quiet\"\" room\""), std::string::npos) << file;
    // Every saved line, the last one included, ends in CR LF.
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

    LoadPresets(Folder());
    // Two factory presets plus p. The factory lines that the save wrote equal the built-in ones
    // and are dropped as repeats.
    ASSERT_EQ(PresetList().size(), 3u); // the factory presets of the file add nothing
    const TVoreinst& back = PresetList()[2];
    EXPECT_EQ(back.Name, p.Name);
    EXPECT_EQ(back.Page, esGereinstellungen);
    EXPECT_EQ(back.ID1, 12345);
    // Only entries of the preset's own page are compared. The test does not ask other entries to
    // come back.
    for (int k = 0; k < kSettingCount; ++k)
    {
        if (SettingPage(k) == esGereinstellungen)
        {
            EXPECT_EQ(back.Settings[k], p.Settings[k]) << k;
        }
    }
}

TEST_F(Presets, TheSameLineTwiceKeepsOnePreset)
{
    // The same unquoted line twice, each ending in CR LF.
    const std::string line = "NAME=Mine,PAGE=gereinst,ID1=5,ID2=6,eAPO=off\r\n";
    WriteIni(line + line);
    LoadPresets(Folder());
    // Two factory presets plus one "Mine": the second copy of the line adds nothing.
    EXPECT_EQ(PresetList().size(), 3u);
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "Mine");
}

TEST_F(Presets, NixAndUnknownPagesAreLoadedAsDeletedAndNeverWrittenBack)
{
    // One line with the page NIX, one with a page name that is not known, and one readable
    // internal line.
    WriteIni("NAME=Gone,PAGE=NIX,ID1=1,ID2=1\r\n"
             "NAME=Odd,PAGE=device,ID1=2,ID2=2\r\n"
             "NAME=Kept,PAGE=intern,ID1=3,ID2=3,eLaden=80\r\n");
    LoadPresets(Folder());
    // Two factory presets plus all three lines. The NIX and unknown-page lines still load as
    // presets, at positions 2 and 3.
    ASSERT_EQ(PresetList().size(), 5u);
    EXPECT_EQ(PresetList()[2].Page, esNix);
    EXPECT_EQ(PresetList()[3].Page, esNix);
    EXPECT_EQ(FillPresetList(esNix), (Names{"Gone", "Odd"})); // in memory only
    EXPECT_EQ(FillPresetList(esIntern), (Names{"Kept"}));
    EXPECT_EQ(PresetList()[4].Settings[14], 205);
    // The save leaves out every esNix preset. Only "Kept" of the three file lines reaches the
    // file.
    ASSERT_TRUE(SavePresets(Folder()));
    const std::string file = ReadAll(Path("VURodor.ini"));
    EXPECT_EQ(file.find("Gone"), std::string::npos);
    EXPECT_EQ(file.find("Odd"), std::string::npos);
    EXPECT_NE(file.find("NAME=Kept"), std::string::npos);
}

TEST_F(Presets, FactoryPresetsOfAnotherLanguageBecomeFurtherPresets)
{
    SetSprache(German);
    LoadPresets(Folder());
    ASSERT_TRUE(SavePresets(Folder()));
    // The German factory line is written first, followed by CR LF.
    EXPECT_EQ(ReadAll(Path("VURodor.ini")).substr(0, kGermanFactoryNT.size() + 2),
              kGermanFactoryNT + "\r\n");

    LoadPresets(Folder()); // same language: the file's lines equal the factory presets
    // Same language again: both file lines repeat the built-in presets, so only those two remain.
    EXPECT_EQ(PresetList().size(), 2u);

    // In English the German lines no longer equal any factory preset. They follow the English ones
    // as ordinary presets, in file order.
    SetSprache(English);
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen),
              (Names{"Factory Setting nT", "Factory Setting mG", "Werkseinstellung nT",
                     "Werkseinstellung mG"}));
}

// Lines the store cannot read are no presets, but they are not the store's to drop either: a
// save writes them back byte for byte after the presets, and again after the next start.
TEST_F(Presets, UnreadableLinesAreKeptByteForByte)
{
    SetSprache(English);
    // Each line fails for the reason in its comment. A number that does not fit 32 bits, a number
    // followed by text, and a lone minus all make the whole line unreadable.
    const std::vector<std::string> unreadable = {
        "NAME=B,PAGE=gereinst,ID2=1",                          // no ID1
        "NAME=C,PAGE=gereinst,ID1=1,ID2=x",                    // ID2 not a number
        "NAME=D,PAGE=gereinst,ID1=1,ID2=99999999999",          // beyond 32 bits
        "NAME=E,PAGE=intern,ID1=1,ID2=1,eLautls276=12x",       // value like a number
        "NAME=F,PAGE=gereinst,ID1=1,ID2=1,eAPO=-",             // a lone minus
        "\"NAME=G\xE4rten,PAGE=gereinst,ID1=1,ID2=1,eAPO=off", // an unclosed quote, Latin-1
    };
    // Readable, blank and whitespace-only lines mixed with the unreadable ones. A line may end in
    // CR LF, in LF alone, or in nothing at the end of the file.
    WriteIni("NAME=A,PAGE=gereinst,ID1=1,ID2=1,eAPO=off\r\n"
             "\r\n" + // blank lines are no lines
             unreadable[0] +
             "\r\n" + unreadable[1] + "\r\n \t\r\n" + unreadable[2] + "\r\n" + unreadable[3] +
             "\r\n" + unreadable[4] + "\r\n" + unreadable[5] + "\r\n" +
             "NAME=G,PAGE=intern,ID1=1,ID2=1,eLautls276=9,eLaden=fast\n" // LF only; text -> 0
             "NAME=H,PAGE=gereinst,ID1=-4,ID2=0");                       // no line end
    LoadPresets(Folder());
    std::vector<std::string> names;
    for (const TVoreinst& p : PresetList())
        names.push_back(p.Name);
    // Two factory presets plus A, G and H. Blank and whitespace-only lines become neither presets
    // nor unreadable lines.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[2], "A");
    EXPECT_EQ(names[3], "G");
    EXPECT_EQ(names[4], "H");
    // G's eLautls276=9 lands in entry 21. eLaden=fast, plain text rather than a malformed number,
    // gives 0 in entry 14 instead of rejecting the line.
    EXPECT_EQ(PresetList()[3].Settings[21], 9);
    EXPECT_EQ(PresetList()[3].Settings[14], 0);
    // A negative ID1 is read as it stands.
    EXPECT_EQ(PresetList()[4].ID1, -4);
    // Unreadable lines are kept in file order and without their line ends.
    EXPECT_EQ(UnreadablePresetLines(), unreadable);
    // The note counts the lines and names the full path, in the plural form.
    EXPECT_EQ(UnreadablePresetsNote(), "6 lines of the file " + Path("VURodor.ini").toStdString() +
                                           " cannot be read; they are kept unchanged when the "
                                           "presets are saved.");

    std::string tail;
    for (const std::string& line : unreadable)
        tail += line + "\r\n";
    ASSERT_TRUE(SavePresets(Folder()));
    const std::string saved = ReadAll(Path("VURodor.ini"));
    ASSERT_GT(saved.size(), tail.size());
    // The unreadable lines come after all preset lines, in their old order, each ending in CR LF.
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
    // Five preset lines plus six unreadable ones give 11 line feeds. Blank lines are not written
    // back.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 5 + 6);

    LoadPresets(Folder());
    EXPECT_EQ(PresetList().size(), 5u);
    ASSERT_TRUE(SavePresets(Folder()));
    // A second load and save gives the same bytes, so the kept lines do not move or double.
    EXPECT_EQ(ReadAll(Path("VURodor.ini")), saved);

    WriteIni(unreadable[0] + "\r\n");
    LoadPresets(Folder());
    // With one unreadable line the note uses the singular.
    EXPECT_EQ(UnreadablePresetsNote(), "1 line of the file " + Path("VURodor.ini").toStdString() +
                                           " cannot be read; it is kept unchanged when the "
                                           "presets are saved.");
    // An LF-only readable line followed by an empty line leaves nothing unreadable, so the note is
    // empty.
    WriteIni("NAME=A,PAGE=gereinst,ID1=1,ID2=1\n\n");
    LoadPresets(Folder());
    EXPECT_EQ(UnreadablePresetsNote(), "");
}

// A name written by an older program in Latin-1 reads as the log reader reads such texts, and is
// written back in UTF-8; a UTF-8 name stays as it is. A byte order mark before the first line is
// no part of its name.
TEST_F(Presets, LatinOneNamesAreReadAsLatinOne)
{
    // A byte order mark precedes two otherwise equal lines.
    WriteIni("\xEF\xBB\xBF"
             "NAME=Bom,PAGE=gereinst,ID1=3,ID2=1\n"
             "NAME=Bom,PAGE=gereinst,ID1=3,ID2=1\n");
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "Bom");
    // Two factory presets plus one "Bom". If the mark stayed in the first name, the two lines
    // would differ and there would be four presets.
    EXPECT_EQ(PresetList().size(), 3u);

    // The first name holds a byte that is not valid UTF-8 on its own. The quoted second name is
    // valid UTF-8.
    WriteIni("NAME=K\xFC"
             "che,PAGE=gereinst,ID1=1,ID2=1\r\n"
             "\"NAME=\xE5\x8F\xB0\xE6\x89\x80 \xC3\xBC\",PAGE=gereinst,ID1=2,ID2=1\r\n");
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "\xE5\x8F\xB0\xE6\x89\x80 \xC3\xBC");
    // The lone byte comes back as a two-byte UTF-8 sequence.
    EXPECT_EQ(PresetList()[2].Name, "K\xC3\xBC"
                                    "che");
    // Neither line counts as unreadable.
    EXPECT_TRUE(UnreadablePresetLines().empty());
    ASSERT_TRUE(SavePresets(Folder()));
    // The converted name is saved in its UTF-8 form.
    EXPECT_NE(ReadAll(Path("VURodor.ini"))
                  .find("NAME=K\xC3\xBC"
                        "che,"),
              std::string::npos);
}

// PresetName turns CR, LF, NEL and DEL into blanks and trims blanks and tabs at both ends. For
// example, "Bed\r\nroom" keeps one blank per break character, giving two blanks. Inner commas and
// quotes stay. Input that is empty after trimming gives no name.
TEST(PresetNames, AreOneLineWithoutBlanksAtTheEnds)
{
    struct Case
    {
        const char* typed;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"Bedroom", "Bedroom"},
        {"Bed\r\nroom", "Bed  room"}, // a spreadsheet cell pasted with its line break
        {"\tBedroom\n", "Bedroom"},
        {"  Lab, \"quiet\"  ", "Lab, \"quiet\""},
        {"a\xC2\x85"
         "b\x7F",
         "a b"}, // NEL and DEL
        {"K\xC3\xBC"
         "che \xE5\x8F\xB0",
         "K\xC3\xBC"
         "che \xE5\x8F\xB0"},
        {"", std::nullopt},
        {" \r\n\t ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetName(c.typed), c.name) << c.typed;
}

// Entries 8 and 13 share the key eLogMitMax in the line format.
TEST_F(Presets, SharedKeyIsWrittenOnceAndRestoresOnlyTheLaterEntry)
{
    TVoreinst p;
    p.Page = esIntern;
    p.Name = "I";
    p.Settings[8] = 1;   // "maximum"
    p.Settings[13] = 10; // "1 s"
    p.Settings[21] = 7;
    const std::string line = PresetLine(p);
    // The shared key appears once in the line.
    EXPECT_EQ(line.find("eLogMitMax"), line.rfind("eLogMitMax"));
    // The value written is entry 13's. It holds a blank, so the field is quoted.
    EXPECT_NE(line.find(",\"eLogMitMax=1 s\",eLog3d="), std::string::npos) << line;
    EXPECT_NE(line.find(",eLautls276=7,"), std::string::npos) << line;
    // Keys follow a fixed order, with eErgTausend ahead of eLogMitMax.
    EXPECT_LT(line.find("eErgTausend"), line.find("eLogMitMax"));

    const auto back = ParsePreset(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Settings[13], 10);
    // Reading the line sets only the later entry, 13. Entry 8 stays at its default of 0.
    EXPECT_EQ(back->Settings[8], 0);
}

TEST_F(Presets, EqualityLooksOnlyAtThePresetsOwnPage)
{
    TVoreinst a;
    a.Page = esGereinstellungen;
    a.Name = "X";
    ASSERT_TRUE(AddPreset(a));
    TVoreinst b = a;
    b.Settings[3] = 64; // internal entry: no meaning for a device preset
    // AddPreset refuses a preset equal to one already in the list and returns false.
    EXPECT_FALSE(AddPreset(b));
    b.Settings[5] = 1;
    // Entry 5 does count for a device preset, so b now differs from a and is added.
    EXPECT_TRUE(AddPreset(b));
    TVoreinst c = a;
    // A different ID2 alone also makes a distinct preset.
    c.ID2 = 9;
    EXPECT_TRUE(AddPreset(c));
    // a, the changed b and c. The refused copy was not added.
    EXPECT_EQ(PresetList().size(), 3u);
}

TEST_F(Presets, ListPositionsCountOnlyThePagesPresets)
{
    TVoreinst d;
    d.Page = esGereinstellungen;
    TVoreinst i;
    i.Page = esIntern;
    // There is no LoadPresets here, so the list is just these five, at overall positions 0 to 4,
    // with the pages interleaved.
    for (const char* name : {"d0", "i0", "d1", "i1", "d2"})
    {
        TVoreinst p = name[0] == 'd' ? d : i;
        p.Name = name;
        AddPreset(p);
    }
    // Position 1 among device presets is d1, at overall index 2.
    EXPECT_EQ(PresetIndexAt(esGereinstellungen, 1), 2);
    EXPECT_EQ(PresetIndexAt(esIntern, 1), 3);
    // Positions past the page's count, and negative positions, give -1.
    EXPECT_EQ(PresetIndexAt(esIntern, 2), -1);
    EXPECT_EQ(PresetIndexAt(esIntern, -1), -1);
    // Deleting by page position removes d1 and leaves the order of the rest.
    EXPECT_TRUE(DeletePresetAt(esGereinstellungen, 1));
    EXPECT_EQ(FillPresetList(esGereinstellungen), (Names{"d0", "d2"}));
    // A position the page does not have is refused.
    EXPECT_FALSE(DeletePresetAt(esIntern, 5));
}

TEST_F(Presets, OldFileNameIsReadWhenTheNewOneIsMissingAndRemovedAfterSaving)
{
    // Only the old file name DODedo.set exists.
    WriteAll(Path("DODedo.set"), "NAME=Old,PAGE=gereinst,ID1=1,ID2=2\r\n");
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "Old");
    ASSERT_TRUE(SavePresets(Folder()));
    // After a successful save the old file is removed and its preset lives on in VURodor.ini.
    EXPECT_FALSE(QFile::exists(Path("DODedo.set")));
    EXPECT_NE(ReadAll(Path("VURodor.ini")).find("NAME=Old"), std::string::npos);
}

TEST_F(Presets, NewFileNameWinsOverTheOldOne)
{
    WriteAll(Path("DODedo.set"), "NAME=Old,PAGE=gereinst,ID1=1,ID2=2\r\n");
    WriteIni("NAME=New,PAGE=gereinst,ID1=1,ID2=2\r\n");
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "New");
    // When both files exist only VURodor.ini is read, so "Old" is not merged in.
    EXPECT_EQ(PresetList().size(), 3u);
}

TEST_F(Presets, AFailedSaveKeepsTheOldFileSinceItMayHoldTheOnlyCopy)
{
    WriteAll(Path("DODedo.set"), "NAME=Old,PAGE=gereinst,ID1=1,ID2=2\r\n");
    LoadPresets(Folder());
    // A folder under the file's name makes the save fail.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("VURodor.ini")); // cannot be replaced by a file
    EXPECT_FALSE(SavePresets(Folder()));
    EXPECT_TRUE(QFile::exists(Path("DODedo.set")));
    // The failed save leaves no temporary or partial file behind, and the old file stays.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"DODedo.set"});
}

// A disk that fills up half-way through the new file: the old file stays byte for byte, the
// half-written copy goes, DODedo.set stays, and the caller learns why.
TEST_F(Presets, ASaveThatFailsHalfWayKeepsTheOldFileAndSaysWhy)
{
    SetSprache(English);
    const std::string old = kGermanFactoryNT + "\r\n";
    WriteIni(old);
    WriteAll(Path("DODedo.set"), "NAME=Old,PAGE=gereinst,ID1=1,ID2=2\r\n");
    LoadPresets(Folder());
    ASSERT_EQ(PresetList().size(), 3u); // the English factory presets and the German one
    std::string why;
    {
        // The limit holds only inside this block. Leaving the block lets the later save go
        // through.
        const test::FileSizeLimit fullDisk(200); // three lines need about 500 bytes
        EXPECT_FALSE(SavePresets(Folder(), &why));
    }
    // The old file stays byte for byte.
    EXPECT_EQ(ReadAll(Path("VURodor.ini")), old);
    // No half-written copy remains, and DODedo.set is not removed by the failed save.
    EXPECT_EQ(QDir(QString::fromStdString(Folder())).entryList(QDir::Files),
              (QStringList{"DODedo.set", "VURodor.ini"}));
    // The reason names the file that could not be written.
    EXPECT_NE(why.find("VURodor.ini"), std::string::npos) << why;

    // With room again the same save goes through.
    EXPECT_TRUE(SavePresets(Folder(), &why));
    const std::string saved = ReadAll(Path("VURodor.ini"));
    // Three lines: two English factory presets and the German one.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
    EXPECT_FALSE(QFile::exists(Path("DODedo.set")));
}

TEST_F(Presets, SavingDropsDeletedPresetsAndRepeatedLines)
{
    SetSprache(English);
    LoadPresets(Folder());
    // Entry 8 shares its key with entry 13, so these differ in memory but not as lines.
    TVoreinst a;
    a.Page = esIntern;
    a.Name = "I";
    TVoreinst b = a;
    b.Settings[8] = 1;
    ASSERT_TRUE(AddPreset(a));
    ASSERT_TRUE(AddPreset(b));
    // Removes the second factory preset, so the device page keeps only the first.
    ASSERT_TRUE(DeletePresetAt(esGereinstellungen, 1));
    ASSERT_TRUE(SavePresets(Folder()));
    // The deleted preset is not written. b's line equals a's, so it is written once, after the
    // factory line.
    EXPECT_EQ(ReadAll(Path("VURodor.ini")),
              PresetLine(FactoryPresets()[0]) + "\r\n" + PresetLine(a) + "\r\n");
}

TEST(PresetIds, StayInTheirRanges)
{
    // 200 random draws. ID1 must stay within 1..2147483646 and ID2 within 0..2147483646.
    for (int i = 0; i < 200; ++i)
    {
        TVoreinst p;
        AssignRandomIds(p);
        EXPECT_GE(p.ID1, 1);
        EXPECT_LE(p.ID1, 2147483646);
        EXPECT_GE(p.ID2, 0);
        EXPECT_LE(p.ID2, 2147483646);
    }
}

} // namespace
} // namespace vurodor
