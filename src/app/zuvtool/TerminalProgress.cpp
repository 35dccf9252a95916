// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/TerminalProgress.h"

#include "core/Utf8Text.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

// Back to the line's start and erase it.
constexpr const char* kClearLine = "\r\033[K";

// The terminal's width; a wrapped line could not be written over.
size_t WidthOf(std::FILE* stream)
{
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// The end of the text in at most width bytes (the name of a file is in its end), never cutting
// into a UTF-8 sequence.
std::string Tail(const std::string& text, size_t width)
{
    if (text.size() <= width)
        return text;
    size_t start = text.size() - width + 3;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;
    return "..." + text.substr(start);
}

// A file's name as the terminal may show it: UTF-8 (a byte of no sequence taken as Latin-1), with
// every control character, the C1 ones of U+0080 to U+009F among them, as "?". A name could
// otherwise move the cursor, clear the screen or set the window's title.
std::string Printable(const std::string& name)
{
    const std::string text = vurodor::Utf8OrLatin1(name);
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 =
            c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1)
        {
            shown += '?';
            i += c1 ? 1 : 0;
        }
        else
            shown += text[i];
    }
    return shown;
}

} // namespace

TerminalProgress::TerminalProgress(std::FILE* stream, int total)
    : stream_(stream), shown_(isatty(fileno(stream)) == 1), total_(total)
{
}

TerminalProgress::~TerminalProgress() { Finish(); }

void TerminalProgress::Begin(const std::string& file)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    current_ = Printable(file);
    Show();
}

void TerminalProgress::Done()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    Show();
}

void TerminalProgress::Finish()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!shown_)
        return;
    std::fputs(kClearLine, stream_);
    std::fflush(stream_);
    shown_ = false;
}

void TerminalProgress::Show()
{
    if (!shown_)
        return;
    const std::string count = std::to_string(done_) + "/" + std::to_string(total_) + " ";
    const size_t width = WidthOf(stream_);
    // One column stays free: a line that fills the terminal moves the cursor onto the next.
    const size_t room = width > count.size() + 5 ? width - count.size() - 1 : 4;
    std::fprintf(stream_, "%s%s%s", kClearLine, count.c_str(), Tail(current_, room).c_str());
    std::fflush(stream_);
}
