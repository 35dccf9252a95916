// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AudioPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

TEST(AudioFilePathInFolder, AcceptsOnlyPlainNamesOfFilesInTheLogFolder)
{
    const fs::path root = fs::path(::testing::TempDir()) / ("wave_path_rule." + std::to_string(getpid()));
    const fs::path logFolder = root / "log";
    fs::remove_all(root);
    fs::create_directories(logFolder / "sub");
    for (const fs::path& file :
         {logFolder / "rec1.wav", logFolder / "bend", logFolder / "T\xc3\xbcr auf.wav",
          logFolder / "sub" / "rec2.wav", root / "outside.wav", logFolder / "..."})
        std::ofstream(file) << "x";

    // Where no file is found, the look-up tells why: the reader keeps such a note with that reason.
    struct Case
    {
        std::string name;
        std::optional<AudioProblem> problem;
    };
    constexpr auto kMissing = AudioProblem::Missing;
    constexpr auto kOutside = AudioProblem::NotInFolder;
    const Case cases[] = {
        {"rec1.wav", std::nullopt},
        {"bend", std::nullopt},
        {"T\xc3\xbcr auf.wav", std::nullopt},
        {"...", std::nullopt},
        {"missing.wav", kMissing},
        {"", kOutside},
        {".", kOutside},
        {"..", kOutside},
        {"sub", AudioProblem::Unreadable}, // a folder, not a file
        {"sub/rec2.wav", kOutside},
        {"sub\\rec2.wav", kOutside},
        {"../outside.wav", kOutside},
        {"..\\outside.wav", kOutside},
        {(root / "outside.wav").string(), kOutside},
        {std::string("rec1.wav\0.txt", 13), kOutside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("name: " + c.name);
        const std::optional<std::string> path = AudioFilePathInFolder(logFolder.string(), c.name);
        const AudioFileLookup found = LookUpAudioFile(logFolder.string(), c.name);
        EXPECT_EQ(found.Problem, c.problem);
        if (!c.problem)
        {
            EXPECT_EQ(path, (logFolder / c.name).string());
            EXPECT_EQ(found.Path, *path);
        }
        else
        {
            EXPECT_EQ(path, std::nullopt);
            EXPECT_EQ(found.Path, "");
        }
    }

    // The folder may come with or without its closing separator.
    EXPECT_EQ(AudioFilePathInFolder(logFolder.string() + "/", "rec1.wav"),
              (logFolder / "rec1.wav").string());
    fs::remove_all(root);
}

TEST(AudioFilePathInFolder, ALinkMustNotLeadOutOfTheFolderAndThePathIsAbsolute)
{
    const fs::path root = fs::path(::testing::TempDir()) / ("wave_path_links." + std::to_string(getpid()));
    const fs::path logFolder = root / "log";
    fs::remove_all(root);
    fs::create_directories(logFolder);
    std::ofstream(logFolder / "rec1.wav") << "x";
    std::ofstream(root / "outside.wav") << "x";
    fs::create_symlink(root / "outside.wav", logFolder / "away.wav");
    fs::create_symlink("rec1.wav", logFolder / "alias.wav");
    fs::create_directory_symlink(logFolder, root / "shortcut");

    EXPECT_EQ(AudioFilePathInFolder(logFolder.string(), "away.wav"), std::nullopt);
    EXPECT_EQ(LookUpAudioFile(logFolder.string(), "away.wav").Problem, AudioProblem::NotInFolder);
    // A link that leads nowhere is a missing file.
    fs::create_symlink(root / "gone.wav", logFolder / "dangling.wav");
    EXPECT_EQ(LookUpAudioFile(logFolder.string(), "dangling.wav").Problem, AudioProblem::Missing);
    // A link that stays in the folder is used under its own name, which the log keeps.
    EXPECT_EQ(AudioFilePathInFolder(logFolder.string(), "alias.wav"),
              (logFolder / "alias.wav").string());
    // So is a folder reached through a link.
    EXPECT_EQ(AudioFilePathInFolder((root / "shortcut").string(), "rec1.wav"),
              (root / "shortcut" / "rec1.wav").string());

    // A log named without a folder lies in the working folder; its files get absolute paths.
    const fs::path before = fs::current_path();
    fs::current_path(logFolder);
    EXPECT_EQ(AudioFilePathInFolder("", "rec1.wav"), (fs::current_path() / "rec1.wav").string());
    EXPECT_EQ(AudioFilePathInFolder("", "away.wav"), std::nullopt);
    fs::current_path(before);
    fs::remove_all(root);
}

} // namespace
} // namespace vurodor
