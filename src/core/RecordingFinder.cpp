// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RecordingFinder.h"

#include "core/RecordingMagic.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace vurodor
{

namespace fs = std::filesystem;

namespace
{

// What identifies a file or folder however it is reached: its canonical path, or the path as it
// stands when there is none (a path that does not exist).
std::string IdentityOf(const fs::path& p)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(p, error);
    return error ? p.lexically_normal().string() : canonical.string();
}

class Finder
{
public:
    void Named(const std::string& name)
    {
        const fs::path path(name);
        std::error_code error;
        if (fs::is_directory(path, error))
            Walk(path);
        else
            found_.push_back({name, {}, true});
    }

    std::vector<FoundFile> Sorted()
    {
        std::stable_sort(found_.begin(), found_.end(),
                         [](const FoundFile& a, const FoundFile& b)
                         { return fs::path(a.Path) < fs::path(b.Path); });
        std::set<std::string> seen;
        std::vector<FoundFile> once;
        for (FoundFile& f : found_)
            if (seen.insert(IdentityOf(f.Path)).second)
                once.push_back(std::move(f));
        return once;
    }

private:
    // Folder by folder rather than recursively, so that a deep tree cannot exhaust the stack. The
    // folders are entered in the order of their paths (each folder's entries sorted, the first
    // one taken next), so a folder reached both directly and through a link is entered, and its
    // files listed, under the first of its paths in that order, whatever order the system lists
    // the entries in.
    void Walk(const fs::path& top)
    {
        std::vector<fs::path> folders{top};
        while (!folders.empty())
        {
            const fs::path folder = std::move(folders.back());
            folders.pop_back();
            if (!visited_.insert(IdentityOf(folder)).second)
                continue;
            std::vector<fs::path> entries;
            std::error_code error;
            fs::directory_iterator it(folder, error);
            for (; !error && it != fs::directory_iterator(); it.increment(error))
                entries.push_back(it->path());
            std::sort(entries.begin(), entries.end());
            std::vector<fs::path> below;
            for (const fs::path& path : entries)
            {
                std::error_code statusError;
                const fs::file_status status = fs::status(path, statusError); // through links
                if (fs::is_directory(status))
                    below.push_back(path);
                else if (fs::is_regular_file(status))
                {
                    std::string problem;
                    if (IsRecordingFile(path.string(), &problem) || !problem.empty())
                        found_.push_back({path.string(), problem, false});
                }
            }
            folders.insert(folders.end(), below.rbegin(), below.rend());
            if (error)
                found_.push_back({folder.string(), error.message(), false});
        }
    }

    std::vector<FoundFile> found_;
    std::set<std::string> visited_;
};

} // namespace

std::vector<FoundFile> FindRecordings(const std::vector<std::string>& paths)
{
    // The named folders too are walked in the order of their paths.
    std::vector<std::string> sorted = paths;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b)
                     { return fs::path(a) < fs::path(b); });
    Finder finder;
    for (const std::string& p : sorted)
        finder.Named(p);
    return finder.Sorted();
}

} // namespace vurodor
