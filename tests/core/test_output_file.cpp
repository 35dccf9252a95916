// SPDX-License-Identifier: GPL-3.0-or-later
// The one output path: what it refuses before a byte is written, how it replaces a file, and that
// a device, a FIFO or a link stays what it was.
#include "core/OutputFile.h"
#include "core/TAufzeichnung.h"
#include "core/TWaveFile.h"
#include "support/FileSizeLimit.h"
#include "test_wave_bytes.h"
#include "text/Texte.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

// Drives OutputFile, WriteOutputFile, CheckOutput and InputsOf against a fresh folder under /tmp
// that is made for each test and removed after it. The tests write through these calls, then
// compare the bytes on disk with ReadAll and the folder's names with Listing. That is how they
// show an old file survives a failed or abandoned write and no copy is left beside it. An
// OutputFile is used in a fixed order: construct it with the path and any inputs, Write any number
// of times, then Commit. Refusals and write failures arrive as OutputError, which carries a kind,
// the system's reason and a message naming the path.
std::string ReadAll(const fs::path& p)
{
    // Binary mode keeps line ends as written, so the comparisons below see the exact bytes.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& p, const std::string& bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // caller looks at the file or the folder.
    std::ofstream(p, std::ios::binary) << bytes;
}

// The names in a folder, hidden ones too.
std::vector<std::string> Listing(const fs::path& folder)
{
    // directory_iterator leaves out "." and ".." and gives no fixed order; sorting lets the result
    // be compared with a literal list.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The messages compared below come out in the language set here, so this must run before
        // any test builds an error text.
        SetSprache(English);
        // mkdtemp rewrites the six X in place, so it needs a writable array rather than a pointer
        // to the literal; a null result ends the test through the assertion.
        char name[] = "/tmp/vurodor-output-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override
    {
        // The error_code overloads never throw, so teardown passes even when there is no "locked"
        // folder or the removal fails.
        std::error_code ignored;
        // The folder that RefusesAFolderItMayNotWriteIn locks gets its owner rights back first, so
        // remove_all can go into it.
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    fs::path At(const char* name) const { return dir_ / name; }

    fs::path dir_;
};

TEST_F(OutputFileTest, ReplacesAFileOnlyOnceItIsComplete)
{
    const fs::path out = At("report.csv");
    Put(out, "the old content");
    // This mode differs from the usual default, so the check after Commit shows the new file takes
    // over the old one's owner read/write and group read.
    ASSERT_EQ(chmod(out.c_str(), 0640), 0);
    {
        OutputFile file(out.string());
        file.Write("new ");
        EXPECT_EQ(ReadAll(out), "the old content") << "untouched while the new one is written";
        // There are two names here: the untouched target and the file being written beside it.
        EXPECT_EQ(Listing(dir_).size(), 2u) << "the copy beside it";
        file.Write("content");
        file.Commit();
    }
    EXPECT_EQ(ReadAll(out), "new content");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"report.csv"});

    // Given up half-way (an exception on the way): the old file stays, the copy goes.
    {
        // This block has no Commit. Leaving the scope is what unwinding after an exception does,
        // and it must drop the copy.
        OutputFile file(out.string());
        file.Write("half");
    }
    EXPECT_EQ(ReadAll(out), "new content");
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"report.csv"});
}

TEST_F(OutputFileTest, AFullDiskFailsWithTheSystemsReasonAndLeavesTheOldFile)
{
    const fs::path out = At("night.txt");
    Put(out, "old");
    try
    {
        // 5000 bytes meet a limit of 1000. The try covers both Write and Commit, so either may be
        // the call that throws.
        const test::FileSizeLimit fullDisk(1000);
        OutputFile file(out.string());
        file.Write(std::string(5000, 'x'));
        file.Commit();
        ADD_FAILURE() << "written beyond the limit";
    }
    catch (const OutputError& e)
    {
        EXPECT_EQ(e.kind, OutputError::Kind::CannotWrite);
        EXPECT_EQ(e.reason, "File too large");
        // The message is "Cannot write file", the quoted path, a colon and the reason.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write file \"" + out.string() + "\": File too large");
    }
    EXPECT_EQ(ReadAll(out), "old");
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"night.txt"});
}

TEST_F(OutputFileTest, WritesThroughToDevicesFifosAndLinks)
{
    // A device stays a device.
    WriteOutputFile("/dev/null", "nothing", 7);
    // The device must still be a character file afterwards, not a regular file put in its place.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    try
    {
        // /dev/full refuses every write with ENOSPC, whose text the reason carries.
        WriteOutputFile("/dev/full", "x", 1);
        ADD_FAILURE() << "/dev/full took a byte";
    }
    catch (const OutputError& e)
    {
        EXPECT_EQ(e.kind, OutputError::Kind::CannotWrite);
        EXPECT_EQ(e.reason, "No space left on device");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A FIFO gets the bytes in its reader and stays a FIFO.
    const fs::path fifo = At("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the reader starts on its own
    // thread first. get() waits until the writer has closed and the reader has reached end of
    // file.
    auto read = std::async(std::launch::async, [&] { return ReadAll(fifo); });
    WriteOutputFile(fifo.string(), "through the pipe", 16);
    EXPECT_EQ(read.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A link keeps pointing where it did; its file gets the content, also a new one.
    Put(At("real.kml"), "old");
    // Relative link targets resolve against the link's folder. later.kml does not exist yet, so
    // dangling.kml points at nothing.
    fs::create_symlink("real.kml", At("link.kml"));
    fs::create_symlink("later.kml", At("dangling.kml"));
    WriteOutputFile(At("link.kml").string(), "new", 3);
    // Writing through the dangling link must create later.kml rather than turn dangling.kml into a
    // regular file.
    WriteOutputFile(At("dangling.kml").string(), "made", 4);
    EXPECT_TRUE(fs::is_symlink(At("link.kml")));
    EXPECT_EQ(ReadAll(At("real.kml")), "new");
    EXPECT_TRUE(fs::is_symlink(At("dangling.kml")));
    EXPECT_EQ(ReadAll(At("later.kml")), "made");
}

TEST_F(OutputFileTest, RefusesBeforeAByteIsWritten)
{
    Put(At("m.txt"), "the recording");
    Put(At("plain"), "a file, not a folder");
    // These are three names for the same bytes: m.txt, a symbolic link to it and a hard link
    // sharing its inode.
    fs::create_symlink("m.txt", At("link.txt"));
    fs::create_hard_link(At("m.txt"), At("hard.csv"));
    fs::create_directory(At("sub"));
    using Kind = OutputError::Kind;
    struct Case
    {
        std::string output;
        std::vector<std::string> inputs;
        Kind kind;
        const char* reason; // the system's words; empty for an output that is an input
    };
    const std::string d = dir_.string();
    // The first five cases must be refused as the same file as an input. The match is found
    // through a symbolic link, a hard link, a link on the input side or, when neither path exists,
    // by canonical path. The missing other.txt does not stop the match with m.txt. The last four
    // must fail with the system's text.
    const Case cases[] = {
        {d + "/m.txt", {d + "/m.txt"}, Kind::SameAsInput, ""},
        {d + "/link.txt", {d + "/other.txt", d + "/m.txt"}, Kind::SameAsInput, ""},
        {d + "/hard.csv", {d + "/m.txt"}, Kind::SameAsInput, ""},
        {d + "/m.txt", {d + "/link.txt"}, Kind::SameAsInput, ""},
        // Neither exists yet: the same place by its canonical path.
        {d + "/sub/../new.pdf", {d + "/new.pdf"}, Kind::SameAsInput, ""},
        {d + "/sub", {}, Kind::CannotCreate, "Is a directory"},
        {d + "/typo/x.csv", {d + "/m.txt"}, Kind::CannotCreate, "No such file or directory"},
        {d + "/plain/x.csv", {}, Kind::CannotCreate, "Not a directory"},
        {"", {}, Kind::CannotCreate, "No such file or directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.output);
        try
        {
            // The constructor itself must refuse, so ADD_FAILURE is reached only if it opened the
            // output.
            OutputFile file(c.output, c.inputs);
            ADD_FAILURE() << "opened";
        }
        catch (const OutputError& e)
        {
            EXPECT_EQ(e.kind, c.kind);
            EXPECT_EQ(e.reason, c.reason);
            EXPECT_NE(std::string(e.what()).find(c.output), std::string::npos) << e.what();
        }
    }
    // After all refusals m.txt keeps its content and the folder holds only what the test made: no
    // copy, no x.csv and no new.pdf.
    EXPECT_EQ(ReadAll(At("m.txt")), "the recording");
    EXPECT_EQ(Listing(dir_),
              (std::vector<std::string>{"hard.csv", "link.txt", "m.txt", "plain", "sub"}));

    // The refusal names both files, in the language of the texts.
    try
    {
        // This uses the same pair as the second case. The message quotes both paths as given, the
        // link's name and not its target.
        CheckOutput(d + "/link.txt", {d + "/m.txt"});
        ADD_FAILURE() << "not refused";
    }
    catch (const OutputError& e)
    {
        EXPECT_EQ(std::string(e.what()), "The output \"" + d +
                                             "/link.txt\" is the same file as the "
                                             "input \"" +
                                             d +
                                             "/m.txt\" and would replace it; nothing "
                                             "was written.");
    }
}

TEST_F(OutputFileTest, RefusesAFolderItMayNotWriteIn)
{
    // The super-user passes folder write checks, so the refusal could not be seen.
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder (a path under a file is refused in "
                        "RefusesBeforeAByteIsWritten)";
    fs::create_directory(At("locked"));
    // With read and execute but no write, the folder can be entered but no file can be made in it.
    fs::permissions(At("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    try
    {
        CheckOutput(At("locked/x.csv").string());
        ADD_FAILURE() << "not refused";
    }
    catch (const OutputError& e)
    {
        EXPECT_EQ(e.kind, OutputError::Kind::CannotCreate);
        EXPECT_EQ(e.reason, "Permission denied");
    }
}

TEST_F(OutputFileTest, InputsOfARecordingAreItsLogAndWaveFiles)
{
    // A fresh recording has no file name and no audio comments, so it has no inputs.
    TAufzeichnung rec;
    EXPECT_TRUE(InputsOf(rec).empty()) << "a recording of no file";
    const fs::path wave = At("rec1.wav");
    Put(wave, wavetest::MonoWave8(8000, {128, 130, 126}));
    rec.FileName = At("night.txt").string();
    rec.AudioComments.push_back(std::make_unique<TWaveFile>(wave.string(), 0));
    // The recording's own file comes first, then each wave file in order.
    EXPECT_EQ(InputsOf(rec), (std::vector<std::string>{rec.FileName, wave.string()}));
    // With false the recording's own file is left out and only the wave files remain.
    EXPECT_EQ(InputsOf(rec, false), std::vector<std::string>{wave.string()});
}

} // namespace
} // namespace vurodor
