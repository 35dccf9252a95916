// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LanguageFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vurodor
{
namespace
{

class WriteLanguageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own empty folder in the temp directory, named after the random seed
        // and the test, and removed in TearDown.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("vurodor-text-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static std::string ReadAll(const std::filesystem::path& p)
    {
        // Reads in binary mode, so line ends are compared exactly as written.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
};

TEST_F(WriteLanguageFileTest, WritesTheCodeAndALineEnd)
{
    const auto path = dir_ / "sprache.txt";
    // The file holds the code followed by a single "\n".
    WriteLanguageFile(path.string(), "fr");
    EXPECT_EQ(ReadAll(path), "fr\n");
}

TEST_F(WriteLanguageFileTest, ReplacesAnEarlierLongerFile)
{
    const auto path = dir_ / "sprache.txt";
    // An older, longer file must be truncated, not partly overwritten.
    std::ofstream(path) << "something much longer\nwith two lines\n";
    WriteLanguageFile(path.string(), "es");
    EXPECT_EQ(ReadAll(path), "es\n");
}

TEST_F(WriteLanguageFileTest, MissingFolderThrowsNamingThePath)
{
    // The "Resources" folder is never created, so the write must fail.
    const auto path = dir_ / "Resources" / "sprache.txt";
    try
    {
        WriteLanguageFile(path.string(), "de");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        // The exception text must contain the path. After the failure no file exists at that path.
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace vurodor
