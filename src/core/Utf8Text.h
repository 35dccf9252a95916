// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace vurodor
{

// Log texts are bytes, written by the meter, by this program (UTF-8) or by hand in any editor.
// Valid UTF-8 passes through unchanged; every byte that is not part of a well-formed UTF-8
// sequence is taken as Latin-1 (as a hand-edited file of an older editor holds it) and
// encoded, so the result is always valid UTF-8 and drops nothing.
std::string Utf8OrLatin1(const std::string& bytes);

// The length of the well-formed UTF-8 sequence that starts at bytes[at] (RFC 3629: no overlong
// forms, no surrogates, nothing beyond U+10FFFF; 1 for an ASCII byte), or 0 when none starts there.
size_t Utf8SequenceLength(const std::string& bytes, size_t at);

} // namespace vurodor
