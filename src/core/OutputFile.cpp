// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OutputFile.h"

#include "core/OutputTexts.h"
#include "core/TAufzeichnung.h"
#include "text/Texte.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vurodor
{

namespace fs = std::filesystem;

namespace
{

// Links followed before giving up, as the kernel's own limit for a path.
constexpr int kMaxLinks = 40;

// Turns an errno value into the system's words; this text is what OutputError::reason carries and
// what OutputFailureText shows.
std::string SystemReason(int error) { return std::generic_category().message(error); }

// The message names the path as the caller gave it, not the end of its link chain.
[[noreturn]] void ThrowCannotCreate(const std::string& path, int error)
{
    const std::string reason = SystemReason(error);
    throw OutputError(OutputError::Kind::CannotCreate,
                      "Cannot create file \"" + path + "\": " + reason, reason);
}

// The file that a write to path changes: path itself, or where its chain of symbolic links ends
// (the end may not exist yet). errno-style error in error, 0 when the chain could be followed.
std::string FollowLinks(const std::string& path, int& error)
{
    error = 0;
    fs::path p(path);
    for (int i = 0; i < kMaxLinks; ++i)
    {
        struct stat st;
        // A failing lstat, such as for an end that does not exist yet, or a file that is not a
        // link ends the chain, so a new output behind a link is accepted.
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p.string();
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
        {
            error = ec.value();
            return p.string();
        }
        // A relative link is read from the link's own folder: /a/b pointing to c leads to /a/c.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // More than kMaxLinks links in a row, which includes a loop, fails as the kernel would fail
    // it.
    error = ELOOP;
    return p.string();
}

std::string Target(const std::string& path)
{
    int error = 0;
    std::string target = FollowLinks(path, error);
    if (error)
        ThrowCannotCreate(path, error);
    return target;
}

std::string FolderOf(const std::string& file)
{
    const fs::path folder = fs::path(file).parent_path();
    // For a bare name such as "out.txt" the parent is empty, so the current folder is checked
    // instead.
    return folder.empty() ? std::string(".") : folder.string();
}

bool SameCanonicalPath(const std::string& a, const std::string& b)
{
    std::error_code ea;
    std::error_code eb;
    const fs::path ca = fs::weakly_canonical(a, ea);
    const fs::path cb = fs::weakly_canonical(b, eb);
    // weakly_canonical resolves the part of each path that exists; an error on either side counts
    // as not the same file.
    return !ea && !eb && ca == cb;
}

[[noreturn]] void ThrowSameAsInput(const std::string& path, const std::string& input)
{
    std::string message = Txt(kTextOutputIsInput);
    const auto fill = [&message](const char* mark, const std::string& with)
    {
        // The two characters replaced are the mark itself; a text without the mark is left as it
        // is.
        if (const size_t at = message.find(mark); at != std::string::npos)
            message.replace(at, 2, with);
    };
    fill("%0", path);
    fill("%1", input);
    throw OutputError(OutputError::Kind::SameAsInput, message);
}

// A name beside target that no file has yet, for the copy that replaces it.
std::string TempNameBeside(const std::string& target, std::mt19937& random)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The last index leaves out the terminating NUL of kLetters: 62 characters, indices 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    const fs::path p(target);
    // For /d/rec.txt this gives a name like /d/.rec.txt.aB3x9Q, in the target's own folder, so the
    // rename at Commit stays within one file system.
    std::string name = "." + p.filename().string() + ".";
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(random)];
    return (p.parent_path() / name).string();
}

} // namespace

std::vector<std::string> InputsOf(const TAufzeichnung& rec, bool logFile)
{
    std::vector<std::string> inputs;
    // The log file is an input only when logFile is set.
    if (logFile && !rec.FileName.empty())
        inputs.push_back(rec.FileName);
    for (const auto& wave : rec.AudioComments)
        if (!wave->WaveFileName.empty())
            inputs.push_back(wave->WaveFileName);
    return inputs;
}

void CheckOutput(const std::string& path, const std::vector<std::string>& inputs)
{
    if (path.empty())
        ThrowCannotCreate(path, ENOENT);
    const std::string target = Target(path);
    struct stat out;
    // errno is read right after stat. ENOENT means a new file; any other failure, such as a folder
    // that cannot be searched, refuses the path.
    const bool exists = stat(target.c_str(), &out) == 0;
    if (!exists && errno != ENOENT)
        ThrowCannotCreate(path, errno);

    for (const std::string& input : inputs)
    {
        if (input.empty())
            continue;
        struct stat in;
        // An existing output is matched by device and inode, which also catches hard links and
        // other spellings of the same file. An input that cannot be stat'ed counts as different.
        const bool same = exists ? stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev &&
                                       in.st_ino == out.st_ino
                                 : SameCanonicalPath(target, input);
        if (same)
            ThrowSameAsInput(path, input);
    }

    if (exists && S_ISDIR(out.st_mode))
        ThrowCannotCreate(path, EISDIR);
    // Devices, FIFOs and sockets are only checked with access, since opening a FIFO could block.
    if (exists && !S_ISREG(out.st_mode))
    {
        // Written to directly: its folder need not be writable.
        if (access(target.c_str(), W_OK) != 0)
            ThrowCannotCreate(path, errno);
        return;
    }
    const std::string folder = FolderOf(target);
    struct stat dir;
    if (stat(folder.c_str(), &dir) != 0)
        ThrowCannotCreate(path, errno);
    if (!S_ISDIR(dir.st_mode))
        ThrowCannotCreate(path, ENOTDIR);
    // Creating the copy and renaming it into place need both writing and searching the folder.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        ThrowCannotCreate(path, errno);
    // A file the user protected is not replaced behind its back.
    if (exists && access(target.c_str(), W_OK) != 0)
        ThrowCannotCreate(path, errno);
}

OutputFile::OutputFile(const std::string& path, const std::vector<std::string>& inputs)
    : path_(path)
{
    CheckOutput(path, inputs);
    target_ = Target(path);
    struct stat st;
    const bool exists = stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
    {
        // There is no O_CREAT or O_TRUNC, and temp_ stays empty, so Commit neither syncs nor
        // renames.
        fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            ThrowCannotCreate(path_, errno);
        return;
    }
    std::mt19937 random(std::random_device{}());
    // EEXIST only means the random name was taken, so another one is drawn, up to 102 tries; any
    // other error ends at once.
    for (int attempt = 0; fd_ < 0; ++attempt)
    {
        temp_ = TempNameBeside(target_, random);
        // 0666 and the user's umask, as for any new file.
        fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100))
        {
            // errno is saved because the calls that follow may change it.
            const int error = errno;
            temp_.clear();
            ThrowCannotCreate(path_, error);
        }
    }
    if (exists)
        fchmod(fd_, st.st_mode & 07777); // at worst the new file has the usual permissions
}

OutputFile::~OutputFile() { Discard(); }

// Afterwards fd_ is -1 and temp_ is empty, so a second call, such as the destructor after Fail or
// Commit, does nothing.
void OutputFile::Discard()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        unlink(temp_.c_str());
    temp_.clear();
}

void OutputFile::Fail(int error)
{
    // The partial copy is closed and removed before the exception leaves.
    Discard();
    const std::string reason = SystemReason(error);
    throw OutputError(OutputError::Kind::CannotWrite,
                      "Cannot write file \"" + path_ + "\": " + reason, reason);
}

void OutputFile::Write(const char* data, size_t size)
{
    if (fd_ < 0)
        Fail(EBADF);
    while (size > 0)
    {
        const ssize_t n = write(fd_, data, size);
        // An interrupted write is retried. A write of 0 bytes is taken as EIO, so that the loop
        // cannot spin without progress.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(n < 0 ? errno : EIO);
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void OutputFile::Commit()
{
    if (fd_ < 0)
        Fail(EBADF);
    // A full disk may show only when the data reach it.
    if (!temp_.empty() && fsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    // fd_ is cleared before close, so the Discard inside Fail does not close the descriptor a
    // second time, while temp_ is still set and gets removed.
    fd_ = -1;
    if (close(fd) != 0)
        Fail(errno);
    if (temp_.empty())
        return;
    // rename replaces target_ in one step. A link at path_ keeps pointing where it did, because
    // target_ is the end of its chain.
    if (rename(temp_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    // Cleared so that the destructor does not unlink the name, which now belongs to the replaced
    // file.
    temp_.clear();
}

std::string OutputFailureText(const std::exception& e)
{
    const auto* output = dynamic_cast<const OutputError*>(&e);
    // SameAsInput has no reason, so its whole message is returned.
    return output && !output->reason.empty() ? output->reason : std::string(e.what());
}

void WriteOutputFile(const std::string& path, const char* data, size_t size,
                     const std::vector<std::string>& inputs)
{
    // If Write or Commit throws, the destructor removes the partial copy.
    OutputFile file(path, inputs);
    file.Write(data, size);
    file.Commit();
}

} // namespace vurodor
