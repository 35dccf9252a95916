// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Says what a test was doing when the process dies in a way that the test cannot report itself:
// an abort (a fuzz target's broken invariant, a failed library assertion) or a sanitizer's
// report. The note is written to stderr just before the process ends; tests keep it current with
// the input or the events that could be replayed.

#include <csignal>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace vurodor::test
{

namespace crashnote_detail
{

inline std::string& Note()
{
    static std::string note;
    return note;
}

inline void Write()
{
    const std::string& note = Note();
    if (note.empty())
        return;
    static const char head[] = "\n=== the test was doing this when it died:\n";
    [[maybe_unused]] ssize_t n = write(2, head, sizeof head - 1);
    n = write(2, note.data(), note.size());
    n = write(2, "\n", 1);
}

inline void OnAbort(int signal)
{
    Write();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::signal(SIGABRT, OnAbort);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    __sanitizer_set_death_callback(Write);
    // GCC links the undefined-behaviour checker as a runtime of its own, which keeps its own
    // callback.
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<void (*)(void (*)())>(
                dlsym(ubsan, "__sanitizer_set_death_callback")))
            set(Write);
#endif
}

} // namespace crashnote_detail

// Replaces the note; an empty one says nothing.
inline void SetCrashNote(std::string note)
{
    crashnote_detail::Install();
    crashnote_detail::Note() = std::move(note);
}

// Adds a line to the note (a long run of events stays cheap to keep).
inline void AppendCrashNote(const std::string& line)
{
    crashnote_detail::Install();
    crashnote_detail::Note() += line;
    crashnote_detail::Note() += '\n';
}

inline void ClearCrashNote() { crashnote_detail::Note().clear(); }

} // namespace vurodor::test
