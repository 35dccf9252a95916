// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to LoadPresets as the presets file, then saves the list and loads it
// again. Lines that cannot be read are skipped; a crash, a sanitizer report, an exception, a list
// that lost its factory presets or holds a preset twice, a shown preset missing from the saved
// file, or a saved file that does not save again to the same bytes, is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "config/Catalogue.h"
#include "config/PresetsStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;
using fuzz::Check;

std::string InputFolder() { return fuzz::FuzzTempFile::Instance().Folder() + "/in"; }
std::string SavedFolder() { return fuzz::FuzzTempFile::Instance().Folder() + "/saved"; }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    Check(static_cast<bool>(out), "the input could not be written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::create_directories(InputFolder());
    std::filesystem::create_directories(SavedFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteAll(PresetsFilePath(InputFolder()),
             std::string(reinterpret_cast<const char*>(data), size));
    LoadPresets(InputFolder());
    const std::vector<TVoreinst> loaded = PresetList();

    const std::vector<TVoreinst> factory = FactoryPresets();
    Check(loaded.size() >= factory.size(), "the factory presets are missing");
    for (size_t i = 0; i < factory.size(); ++i)
        Check(SamePreset(loaded[i], factory[i]), "the factory presets are not first");
    for (size_t i = 0; i < loaded.size(); ++i)
        for (size_t j = i + 1; j < loaded.size(); ++j)
            Check(!SamePreset(loaded[i], loaded[j]), "a preset is listed twice");

    Check(SavePresets(SavedFolder()), "the presets could not be saved");
    const std::string saved = ReadAll(PresetsFilePath(SavedFolder()));
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < saved.size(); at = end + 2)
    {
        end = saved.find("\r\n", at);
        Check(end != std::string::npos, "the saved file does not end with a line break");
        lines.push_back(saved.substr(at, end - at));
    }
    for (const TVoreinst& p : loaded)
        if (p.Page != esNix)
            Check(std::find(lines.begin(), lines.end(), PresetLine(p)) != lines.end(),
                  "a shown preset is missing from the saved file");

    // What was saved loads and saves again to the same bytes.
    LoadPresets(SavedFolder());
    Check(SavePresets(SavedFolder()), "the saved presets could not be saved again");
    Check(ReadAll(PresetsFilePath(SavedFolder())) == saved,
          "loading and saving the saved presets changed the file");
    return 0;
}
