// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/KmlText.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vurodor
{

void AppendKmlNumber(std::string& out, double value)
{
    // A zero of either sign writes "0", as does any value that is not finite.
    if (!std::isfinite(value) || value == 0)
    {
        out += '0';
        return;
    }
    // Fifteen significant digits in exponent form ("d.dddddddddddddde+x"), then placed by hand:
    // to_chars is the one formatter that ignores the C locale, which Qt sets from the user's.
    char text[48];
    // Precision 14 after the point plus the leading digit gives 15 significant digits.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(value),
                                         std::chars_format::scientific, 14);
    if (ec != std::errc())
    {
        out += '0';
        return;
    }
    const char* e = std::find(text, end, 'e');
    // The exponent's "+" is skipped because from_chars reads no leading plus sign; "-" is kept.
    const char* exponentText = e + 1 < end && e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    char digits[16];
    size_t n = 0;
    // Collects the leading digit and those after the point, then drops trailing zeros. For
    // example, 8.5 gives "8.50000000000000e+00", which becomes digits "85" and exponent 0.
    digits[n++] = text[0];
    for (const char* p = text + 2; p < e && n < sizeof digits; ++p)
        digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0')
        --n;

    if (value < 0)
        out += '-';
    if (exponent < 0)
    {
        // For example, 0.0001 has digits "1" and exponent -4, which gives "0." + "000" + "1".
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, n);
        return;
    }
    const auto whole = static_cast<size_t>(exponent) + 1;
    // For example, 35 has digits "35" and exponent 1, so whole = 2 and it is written with no
    // point. For 8.5, whole = 1, so it is written as "8" + "." + "5".
    if (n <= whole)
    {
        out.append(digits, n);
        out.append(whole - n, '0');
        return;
    }
    out.append(digits, whole);
    out += '.';
    out.append(digits + whole, n - whole);
}

std::string FormatKmlNumber(double value)
{
    std::string out;
    AppendKmlNumber(out, value);
    return out;
}

double SampleAsDecimal(float sample)
{
    char buf[32];
    // A float's to_chars gives the shortest text that reads back to the same float; that text is
    // then parsed as a double.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, sample);
    double value = sample;
    if (ec == std::errc())
        std::from_chars(buf, end, value);
    return value;
}

std::string KmlColourHex(uint32_t colour)
{
    char buf[8];
    // The upper byte is masked off, so only the six low hex digits are printed.
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return buf;
}

std::string XmlSafeText(const std::string& text)
{
    // Pure ASCII without forbidden control characters is returned unchanged, without a trip
    // through QString.
    bool plain = true;
    for (const char c : text)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && c != '\t' && c != '\n' && c != '\r'))
        {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    // QString::fromUtf8 turns invalid sequences into U+FFFD. The loop then drops control
    // characters and the noncharacters U+FFFE and U+FFFF.
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString kept;
    kept.reserve(decoded.size());
    for (const QChar c : decoded)
    {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        kept += c;
    }
    return kept.toStdString();
}

} // namespace vurodor
