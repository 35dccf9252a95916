// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/PresetsStore.h"

#include "config/ConfigError.h"
#include "core/CommaText.h"
#include "core/OutputFile.h"
#include "core/Utf8Text.h"
#include "text/TextArgs.h"
#include "text/Texte.h"
#include "text/ToolTexts.h"

#include <QDir>
#include <QFile>
#include <random>
#include <utility>

namespace vurodor
{

namespace
{

const char kPresetsFile[] = "VURodor.ini";
// This file is read only when kPresetsFile is absent, and it is removed after each successful
// save.
const char kOldPresetsFile[] = "DODedo.set";

std::string JoinPath(const std::string& folder, const char* name)
{
    // With no folder the bare name is returned, which QFile resolves against the current
    // directory.
    if (folder.empty())
        return name;
    return QDir(QString::fromStdString(folder)).filePath(name).toStdString();
}

// Key=value items with the behaviour of a name-value list: setting a key that is already there
// replaces its value in place.
class ItemList
{
public:
    // Replacing in place keeps the key's first position. In PresetLine, the two settings keyed
    // "eLogMitMax" therefore yield one item, which carries the value of the later setting, 13.
    void Set(const std::string& key, const std::string& value)
    {
        for (auto& item : items_)
        {
            if (item.first == key)
            {
                item.second = value;
                return;
            }
        }
        items_.emplace_back(key, value);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& item : items_)
            texts.push_back(item.first + "=" + item.second);
        return texts;
    }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

bool IsCatalogueKey(const std::string& key)
{
    for (const TEinstEig& e : SettingTable)
        if (key == e.Key)
            return true;
    return false;
}

std::vector<std::string> SplitLines(const QByteArray& content)
{
    std::vector<std::string> lines;
    std::string line;
    for (qsizetype i = 0; i < content.size(); ++i)
    {
        const char c = content[i];
        // "\r", "\n" and "\r\n" each end one line, so "a\r\nb" gives two lines, and "a\n\n" gives
        // "a" and an empty line. An unterminated last line is kept only when it is not empty.
        if (c == '\r' || c == '\n')
        {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        }
        else
        {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Bytes of nothing but blanks and control characters: no line at all (an editor's last line).
bool IsBlankLine(const std::string& line)
{
    for (char c : line)
        if (static_cast<unsigned char>(c) > 32)
            return false;
    return true;
}

// Holds what the last LoadPresets read: the file's path, which stays empty when no file opened,
// and the lines it could not parse, which SavePresets writes back.
struct ReadState
{
    std::string path;
    std::vector<std::string> unreadable;
};

ReadState& LastRead()
{
    static ReadState state;
    return state;
}

std::mt19937& Random()
{
    // The generator is seeded once, on first use, from std::random_device.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

std::vector<TVoreinst>& PresetList()
{
    // This is the one program-wide preset list: LoadPresets fills it, and the page-based functions
    // below index into it.
    static std::vector<TVoreinst> list;
    return list;
}

std::string PresetsFilePath(const std::string& folder) { return JoinPath(folder, kPresetsFile); }

std::string OldPresetsFilePath(const std::string& folder)
{
    return JoinPath(folder, kOldPresetsFile);
}

std::vector<TVoreinst> FactoryPresets()
{
    TVoreinst nT;
    nT.Name = Txt(294) + " nT";
    nT.Page = esGereinstellungen;
    nT.ID1 = 0;
    nT.ID2 = 0;
    nT.Settings[4] = 3;  // high-pass "mix"
    nT.Settings[5] = 2;  // auto power-off "6015"
    nT.Settings[6] = 1;  // holster "mit"
    nT.Settings[7] = 1;  // power switch "mit"
    nT.Settings[25] = 2; // 9-point delay "mittel"
    // It matches nT except for its name, ID2 and setting 1, so SamePreset tells the two apart.
    TVoreinst mG = nT;
    mG.Name = Txt(294) + " mG";
    mG.ID2 = 1;
    mG.Settings[1] = 1;
    return {nT, mG};
}

void LoadPresets(const std::string& folder)
{
    // Clearing both the list and LastRead makes a reload start from the factory presets alone.
    // Because they are added before the file's lines, AddPreset drops identical presets that the
    // file holds.
    PresetList().clear();
    LastRead() = {};
    for (const TVoreinst& p : FactoryPresets())
        AddPreset(p);
    QString path = QString::fromStdString(PresetsFilePath(folder));
    if (!QFile::exists(path))
        path = QString::fromStdString(OldPresetsFilePath(folder));
    QFile file(path);
    // With no file present or readable, only the factory presets remain and LastRead().path stays
    // empty.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    LastRead().path = path.toStdString();
    QByteArray content = file.readAll();
    // An editor that saves "UTF-8 with BOM" puts it before the first preset's NAME.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    for (const std::string& line : SplitLines(content))
    {
        // Lines that parse but duplicate an existing preset are dropped silently. Only lines that
        // fail to parse and are not blank are kept for writing back.
        if (const auto preset = ParsePreset(line))
            AddPreset(*preset);
        else if (!IsBlankLine(line))
            LastRead().unreadable.push_back(line);
    }
}

const std::vector<std::string>& UnreadablePresetLines() { return LastRead().unreadable; }

std::string UnreadablePresetsNote()
{
    const ReadState& read = LastRead();
    if (read.unreadable.empty())
        return {};
    if (read.unreadable.size() == 1)
        return TxtWith(kTextPresetsUnreadableOne, {read.path});
    return TxtWith(kTextPresetsUnreadable, {std::to_string(read.unreadable.size()), read.path});
}

std::optional<std::string> PresetName(const std::string& typed)
{
    std::string name;
    for (size_t i = 0; i < typed.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(typed[i]);
        // C0 controls and DEL, and the C1 controls, which UTF-8 writes as C2 80 to C2 9F.
        if (c < 32 || c == 127)
            name += ' ';
        else if (c == 0xC2 && i + 1 < typed.size() &&
                 static_cast<unsigned char>(typed[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(typed[i + 1]) <= 0x9F)
        {
            name += ' ';
            ++i;
        }
        else
            name += typed[i];
    }
    // For example, "\tAb\n" becomes " Ab " and trims to "Ab". A name made only of controls and
    // spaces gives nullopt.
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool SamePreset(const TVoreinst& a, const TVoreinst& b)
{
    if (a.Name != b.Name || a.Page != b.Page || a.ID1 != b.ID1 || a.ID2 != b.ID2)
        return false;
    // Settings on pages other than a's page are not compared, so two presets that differ only
    // there count as the same.
    for (int k = 0; k < kSettingCount; ++k)
        if (SettingPage(k) == a.Page && a.Settings[k] != b.Settings[k])
            return false;
    return true;
}

bool AddPreset(const TVoreinst& preset)
{
    // The scan is linear; on a duplicate it returns false and leaves the list unchanged.
    for (const TVoreinst& p : PresetList())
        if (SamePreset(p, preset))
            return false;
    PresetList().push_back(preset);
    return true;
}

std::optional<TVoreinst> ParsePreset(const std::string& line)
{
    std::vector<std::pair<std::string, std::string>> items;
    for (const std::string& item : SplitCommaText(line))
    {
        // Items without "=" are ignored; a value may itself contain "=", because only the first
        // one splits the item.
        const size_t eq = item.find('=');
        if (eq != std::string::npos)
            items.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    // The lambda returns the first item with the key, so a repeated NAME, PAGE, ID1 or ID2 keeps
    // its first value. In the settings loop below, a repeated setting key keeps its last value.
    auto value = [&](const char* key) -> std::optional<std::string>
    {
        for (const auto& item : items)
            if (item.first == key)
                return item.second;
        return std::nullopt;
    };

    TVoreinst preset;
    // Names written by older programs or edited by hand may be Latin-1.
    preset.Name = Utf8OrLatin1(value("NAME").value_or(""));
    preset.Page = PageByName(value("PAGE").value_or(""));
    // A missing ID1 or ID2 reads as "", which ReadDecimalInt rejects, so the whole line counts as
    // unreadable.
    if (!ReadDecimalInt(value("ID1").value_or(""), preset.ID1) ||
        !ReadDecimalInt(value("ID2").value_or(""), preset.ID2))
        return std::nullopt;
    try
    {
        for (const auto& item : items)
        {
            // SettingByKey answers 0 for an unknown key, so without this test every foreign item
            // would overwrite Settings[0].
            if (!IsCatalogueKey(item.first))
                continue;
            const int k = SettingByKey(item.first);
            // Settings are stored whatever page they belong to, although PresetLine writes only
            // those of the preset's own page.
            preset.Settings[k] = ChoiceValue(k, item.second);
        }
    }
    catch (const ConfigError&)
    {
        return std::nullopt;
    }
    return preset;
}

std::string PresetLine(const TVoreinst& preset)
{
    ItemList items;
    items.Set("NAME", preset.Name);
    items.Set("PAGE", PageFileName(preset.Page));
    items.Set("ID1", std::to_string(preset.ID1));
    items.Set("ID2", std::to_string(preset.ID2));
    // Only settings on the preset's page are written, each as its choice key or as a decimal
    // number.
    for (int k = 0; k < kSettingCount; ++k)
        if (SettingPage(k) == preset.Page)
            items.Set(SettingTable[k].Key, ChoiceName(k, preset.Settings[k]));
    return JoinCommaText(items.Texts());
}

bool SavePresets(const std::string& folder, std::string* why)
{
    std::vector<std::string> lines;
    for (const TVoreinst& p : PresetList())
    {
        // Presets that DeletePresetAt marked esNix are left out, and a line identical to one
        // already taken is dropped.
        if (p.Page == esNix)
            continue;
        std::string line = PresetLine(p);
        bool seen = false;
        for (const std::string& taken : lines)
            seen = seen || taken == line;
        if (!seen)
            lines.push_back(std::move(line));
    }
    // Lines that could not be read at start follow as they were: the file may have been edited
    // by hand or written by another version, and what it holds is not ours to drop.
    for (const std::string& line : UnreadablePresetLines())
        lines.push_back(line);
    QByteArray content;
    for (const std::string& line : lines)
    {
        content += QByteArray::fromStdString(line);
        // Every line, the last one included, ends in "\r\n".
        content += "\r\n";
    }
    const std::string path = PresetsFilePath(folder);
    try
    {
        WriteOutputFile(path, content.constData(), static_cast<size_t>(content.size()));
    }
    catch (const std::exception& e)
    {
        // why may be null when the caller does not need the reason.
        if (why)
            *why = "Cannot write the presets file \"" + path + "\": " + OutputFailureText(e);
        return false;
    }
    // The old-named file is removed only after the new one is written, so a failed save leaves it
    // in place.
    const QString old = QString::fromStdString(OldPresetsFilePath(folder));
    if (QFile::exists(old))
        QFile::remove(old);
    return true;
}

std::vector<std::string> FillPresetList(int page)
{
    std::vector<std::string> names;
    for (const TVoreinst& p : PresetList())
        if (p.Page == page)
            names.push_back(p.Name);
    return names;
}

// Maps a position among one page's presets to an index in the full list: with pages [1, 2, 1],
// page 1 position 1 gives index 2. A negative or too large position gives -1.
int PresetIndexAt(int page, int position)
{
    if (position < 0)
        return -1;
    int seen = 0;
    const std::vector<TVoreinst>& list = PresetList();
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].Page != page)
            continue;
        if (seen == position)
            return static_cast<int>(i);
        ++seen;
    }
    return -1;
}

bool DeletePresetAt(int page, int position)
{
    const int index = PresetIndexAt(page, position);
    if (index < 0)
        return false;
    // The preset is marked rather than erased, so the indices of the other presets stay valid.
    // FillPresetList for the real pages and SavePresets both skip it.
    PresetList()[static_cast<size_t>(index)].Page = esNix;
    return true;
}

void AssignRandomIds(TVoreinst& preset)
{
    // ID1 never becomes 0, the value that both factory presets use.
    preset.ID1 = std::uniform_int_distribution<int32_t>(1, 2147483646)(Random());
    preset.ID2 = std::uniform_int_distribution<int32_t>(0, 2147483646)(Random());
}

} // namespace vurodor
