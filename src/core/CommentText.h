// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// A comment's text says by its first character how the rest is read: "c" a comment written by
// this program (hexadecimal bytes, lines separated by line breaks), "C" a comma text (one line per
// item), anything else a text of the logger itself (not shown), and an empty text a deleted one.
// Stored texts are at most kCommentTextLimit bytes long, so "c" keeps at most 127 bytes of text.
constexpr size_t kCommentTextLimit = 255;

// Each of the first 255 bytes as two uppercase hexadecimal digits; the result cut to 255
// characters.
std::string HexEncode(const std::string& text);

// Pairs of characters of the first 255 read back as bytes, the first the high half; characters
// other than 0-9 and A-F count as 0, an odd last character is ignored.
std::string HexDecode(const std::string& hex);

// Lines separated by CR LF, CR or LF; a break at the very end starts no further line.
std::vector<std::string> SplitTextLines(const std::string& text);

// The lines a "c" or "C" comment shows; none for any other text.
std::vector<std::string> CommentLines(const std::string& text);

// The stored text of a comment with these lines: "c" and the encoding of the lines, each followed
// by CR LF, cut to what the limit keeps. A cut never ends inside a UTF-8 character.
std::string EncodeCommentLines(const std::vector<std::string>& lines);

// The comment on one line, as a map pin or a table cell shows it: the lines of a "c" or "C"
// comment joined by one blank each (for "C", its comma-text items), without blanks or control
// characters at either end; any other text as it stands, a deleted (empty) one empty.
std::string CommentOneLine(const std::string& text);

// The comment as one text, for a menu: empty for a deleted one, the rest of a "C" text unchanged,
// the decoded rest of a "c" text, any other text as it stands; at most 255 bytes, never ending
// inside a UTF-8 character.
std::string CommentDisplayText(const std::string& text);

} // namespace vurodor
