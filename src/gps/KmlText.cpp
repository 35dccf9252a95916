#include "gps/KmlText.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vurodor
{

std::string FormatKmlNumber(double value)
{
    if (!std::isfinite(value) || value == 0)
        return "0";
    // Fifteen significant digits in exponent form ("d.dddddddddddddde±x"), then placed by hand:
    // to_chars is the one formatter that ignores the C locale, which Qt sets from the user's.
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    if (ec != std::errc())
        return "0";
    const std::string text(buf, end);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent < 0)
    {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole)
    {
        out += digits;
        out.append(whole - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, whole);
    out += '.';
    out += digits.substr(whole);
    return out;
}

double SampleAsDecimal(float sample)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, sample);
    double value = sample;
    if (ec == std::errc())
        std::from_chars(buf, end, value);
    return value;
}

std::string KmlColourHex(uint32_t colour)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return buf;
}

std::string XmlSafeText(const std::string& text)
{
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
