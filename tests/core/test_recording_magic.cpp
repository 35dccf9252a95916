// SPDX-License-Identifier: GPL-3.0-or-later
// Telling recordings from other files by their first bytes, as the desktop's file type rule does,
// and finding them in folders.
#include "core/LogWriter.h"
#include "core/RecordingFinder.h"
#include "core/RecordingMagic.h"
#include "core/TAufzeichnung.h"
#include "test_log_files.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;
using logtest::ScratchFolder;
using logtest::WriteBytes;

// Checks how recordings are told from other files by their first bytes and how they are found in
// folder trees. The first test reads the shared-mime-info XML in the packaging folder. It requires
// the recording type to have exactly one match rule, a string whose value and "first:last" offset
// range equal kRecordingMagic, kRecordingMagicFirst and kRecordingMagicLast, so the desktop and
// HasRecordingMagic look for the same bytes. HasRecordingMagic judges a string of head bytes, and
// IsRecordingFile reads at most kRecordingMagicBytes of a file and can report why it could not
// read. FindRecordings, driven through the RecordingTree fixture, turns named files and folders
// into a sorted list of FoundFile entries.
TEST(RecordingMagic, IsTheDesktopsRuleForRecordings)
{
    // The XML is found relative to VURODOR_EXAMPLES, one folder up in packaging.
    QFile file(QStringLiteral(VURODOR_EXAMPLES "/../packaging/vurodor.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString type;
    int matches = 0;
    // Each mime-type start element sets the current type, so a match element counts only inside
    // the recording type; matches of other types are passed over.
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            type = xml.attributes().value(QLatin1String("type")).toString();
        if (xml.name() == QLatin1String("match") &&
            type == QLatin1String("application/x-vurodor-recording"))
        {
            ++matches;
            EXPECT_EQ(xml.attributes().value(QLatin1String("type")), QLatin1String("string"));
            EXPECT_EQ(xml.attributes().value(QLatin1String("value")).toString().toStdString(),
                      std::string(kRecordingMagic));
            EXPECT_EQ(xml.attributes().value(QLatin1String("offset")).toString().toStdString(),
                      std::to_string(kRecordingMagicFirst) + ":" +
                          std::to_string(kRecordingMagicLast));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Exactly one rule is allowed, so no rule for this type escapes the checks above.
    EXPECT_EQ(matches, 1);
}

TEST(RecordingMagic, FindsDateAfterTheUnitCodesWithinTheFirstBytes)
{
    // 128 unit codes plus the mode letter is the longest prefix the offset range still allows. One
    // more code moves the rest one byte too far.
    const std::string codes128(128, 'B');
    const struct
    {
        const char* what;
        std::string head;
        bool recording;
    } cases[] = {
        {"the meter's header", "BEUPr Date;\"B-Feld\";\"E-Feld\";User\r\n", true},
        {"one unit code", "Br Date;\"B\";User\n", true},
        {"128 channels and the mode letter", codes128 + "p Date;", true},
        {"one code too many", codes128 + "Bp Date;", false},
        {"no unit code", " Date;\"B\";User", false},
        {"cut off in the word", "BEr Date", false},
        {"a UTF-8 byte order mark before the codes",
         "\xEF\xBB\xBF"
         "BEr Date;\"B\";User",
         true},
        {"Date without the blank", "BErDate;\"B\";User", false},
        {"Date without the semicolon", "BEr Date,\"B\",User", false},
        {"other text with semicolons", "Notizen; Termin; Zimmer\r\n", false},
        {"an empty file", "", false},
        {"on the second line, still within the bytes", "Notiz\r\nBr Date;", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The second-line case shows the check is not tied to the start of the first line, only to
        // the bytes within the window.
        EXPECT_EQ(HasRecordingMagic(c.head), c.recording);
    }
}

TEST(RecordingMagic, ReadsOnlyTheFirstBytesOfAFile)
{
    ScratchFolder folder;
    const fs::path late = folder.Path() / "late.txt";
    // The filler leaves the magic's last byte one past the first kRecordingMagicBytes, so a reader
    // kept to those bytes sees only part of it.
    WriteBytes(late, std::string(kRecordingMagicBytes - kRecordingMagic.size() + 1, 'B') +
                         std::string(kRecordingMagic));
    EXPECT_FALSE(IsRecordingFile(late.string()));

    // A minimal recording, one channel with two samples written by WriteLogFile, must be
    // recognised, so the writer's header and the rule agree. The .dat name shows the file name
    // plays no part.
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("B", 'B'));
    rec.Channel(0).SetCount(2);
    rec.Times = {44000.0, 44000.0001};
    rec.ViewTo = 1;
    const fs::path written = folder.Path() / "written.dat";
    ASSERT_EQ(WriteLogFile(rec, written.string()), SaveOutcome::Saved);
    EXPECT_TRUE(IsRecordingFile(written.string()));
    // The shipped recordings are found, and the other examples, among them a wave file, are not.
    for (const char* example : {"nacht_schlafzimmer.txt", "spitzenwert_kueche.txt"})
        EXPECT_TRUE(IsRecordingFile(std::string(VURODOR_EXAMPLES "/") + example)) << example;
    for (const char* other : {"Bett.9PM", "rundweg_freileitung.gpx", "notiz1.wav"})
        EXPECT_FALSE(IsRecordingFile(std::string(VURODOR_EXAMPLES "/") + other)) << other;
}

TEST(RecordingMagic, AFileThatCannotBeReadIsNoneAndSaysWhy)
{
    ScratchFolder folder;
    // Neither a missing file nor a folder can be read. Each must give false and a non-empty
    // problem text.
    for (const fs::path& p : {folder.Path() / "missing.txt", folder.Path()})
    {
        std::string problem;
        EXPECT_FALSE(IsRecordingFile(p.string(), &problem));
        EXPECT_FALSE(problem.empty()) << p;
    }
}

// A folder tree of recordings ("Br Date;" files) and other files below a scratch folder.
class RecordingTree : public ::testing::Test
{
protected:
    // Missing parent folders are made first, so a deep path can be given in one call.
    void File(const std::string& relative, const std::string& bytes)
    {
        const fs::path p = folder_.Path() / relative;
        fs::create_directories(p.parent_path());
        WriteBytes(p, bytes);
    }
    // This writes a header with one unit code, of the kind HasRecordingMagic accepts.
    void Recording(const std::string& relative) { File(relative, "Br Date;\"B\";User\r\n"); }
    std::string At(const std::string& relative) const
    {
        return (folder_.Path() / relative).string();
    }
    // The paths found, below the scratch folder.
    std::vector<std::string> Found(const std::vector<std::string>& named) const
    {
        // Names become absolute under the scratch folder before the search.
        std::vector<std::string> paths;
        for (const std::string& n : named)
            paths.push_back(At(n));
        std::vector<std::string> found;
        for (const FoundFile& f : FindRecordings(paths))
        {
            // Every entry in these tests must come without a problem text.
            EXPECT_TRUE(f.Problem.empty()) << f.Path << ": " << f.Problem;
            // lexically_relative works on the text alone, so a path found through a link stays as
            // found instead of being resolved.
            found.push_back(fs::path(f.Path).lexically_relative(folder_.Path()).generic_string());
        }
        return found;
    }

    ScratchFolder folder_;
};

TEST_F(RecordingTree, FindsRecordingsByContentInEveryFolderBelowSortedByPath)
{
    // A.TXT is expected first because 'A' sorts before 'a'. A file's depth does not change where
    // it comes.
    Recording("card/b.txt");
    Recording("card/a-2/night.log");
    Recording("card/a/deep/er/est/x");
    Recording("card/A.TXT");
    // A JPEG start, a text with semicolons but no date header and an empty file are all left out,
    // whatever their names.
    File("card/a/photo.jpg", std::string("\xFF\xD8\xFF\xE0", 4));
    File("card/a/notes.txt", "Notizen; Termin; Zimmer\r\n");
    File("card/empty.txt", "");
    // Folders without files add nothing.
    fs::create_directories(folder_.Path() / "card/nothing/here");

    // Component by component: the folder "a" before "a-2", whatever "-" and "/" weigh as bytes.
    EXPECT_EQ(Found({"card"}), (std::vector<std::string>{"card/A.TXT", "card/a/deep/er/est/x",
                                                         "card/a-2/night.log", "card/b.txt"}));
}

TEST_F(RecordingTree, NamedFilesAreTakenAsTheyStandAndEveryFileComesOnce)
{
    Recording("card/night.txt");
    File("card/notes.txt", "no recording");
    // notes.txt and missing.txt are named, so they come back without a content check and, as Found
    // requires, without a problem. card named twice, and night.txt named and also found inside
    // card, each appear once, and the result is sorted.
    EXPECT_EQ(Found({"card/notes.txt", "card", "card/night.txt", "card", "missing.txt"}),
              (std::vector<std::string>{"card/night.txt", "card/notes.txt", "missing.txt"}));
}

TEST_F(RecordingTree, LinksAreFollowedButALoopEnds)
{
    Recording("card/night.txt");
    Recording("card/sub/day.txt");
    // up leads back to card and self to sub itself, both loops the walk must end.
    fs::create_directory_symlink("..", folder_.Path() / "card/sub/up");  // back to card
    fs::create_directory_symlink(".", folder_.Path() / "card/sub/self"); // to itself
    fs::create_symlink("night.txt", folder_.Path() / "card/also-night.txt");
    // The dangling link is left out, and it brings no problem either.
    fs::create_symlink("nowhere.txt", folder_.Path() / "card/dangling.txt");
    Recording("elsewhere/far.txt");
    // A link to a folder outside card is followed, and what lies there is reported under the
    // link's path.
    fs::create_directory_symlink("../elsewhere", folder_.Path() / "card/far");

    // The link to night.txt comes first in order and stands for the file.
    EXPECT_EQ(Found({"card"}), (std::vector<std::string>{"card/also-night.txt", "card/far/far.txt",
                                                         "card/sub/day.txt"}));
}

TEST_F(RecordingTree, AFolderThatCannotBeListedIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root lists every folder";
    Recording("card/locked/night.txt");
    // With no rights at all the folder cannot be listed.
    fs::permissions(folder_.Path() / "card/locked", fs::perms::none);
    const std::vector<FoundFile> found = FindRecordings({At("card")});
    // The rights come back before the assertions, so a failed ASSERT cannot leave a folder that
    // the scratch folder cannot remove.
    fs::permissions(folder_.Path() / "card/locked", fs::perms::owner_all);
    // The locked folder is the only entry, carrying a problem text; the recording inside it stays
    // unseen.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Path, At("card/locked"));
    EXPECT_FALSE(found[0].Problem.empty());
}

} // namespace
} // namespace vurodor
