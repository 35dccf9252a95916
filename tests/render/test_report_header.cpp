// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead's JSON file as other programs and editors write it.
#include "render/report/ReportHeader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Each test writes its files into its own QTemporaryDir, which is removed together with the
// fixture.
class HeaderFile : public ::testing::Test
{
protected:
    // Creates any missing parent folders, then writes the bytes unchanged, so a test controls
    // every byte of the file.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QLatin1String(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions that
        // return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Builds a path in the temporary folder without creating anything there.
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private:
    QTemporaryDir dir_;
};

TEST_F(HeaderFile, EveryFieldWithEscapesLineBreaksAndAByteOrderMark)
{
    // CRLF line ends, a BOM, \u escapes, a "\n" inside a text, keys in another order.
    const QString path =
        Write("sub/header.json",
              "\xEF\xBB\xBF{\r\n  \"remark\": \"Schlafst\\u00f6rungen \\\"Kinderzimmer\\\"\",\r\n"
              "  \"company\": \"Messb\xC3\xBCro Feldner\",\r\n"
              "  \"address\": \"Lindenweg 4\\n79098 Freiburg\",\r\n"
              "  \"logo\": \"../logos/feldner.svg\",\r\n"
              "  \"client\": \"Familie Berger\",\r\n"
              "  \"client_address\": \"Am Bach 3\"\r\n}\r\n");
    ReportHeader h;
    QString error;
    // On failure the reader fills error, which is printed here.
    ASSERT_TRUE(ReadReportHeader(path, h, &error)) << error.toStdString();
    EXPECT_EQ(h.Company, QStringLiteral("Messbüro Feldner"));
    EXPECT_EQ(h.Address, QStringLiteral("Lindenweg 4\n79098 Freiburg"));
    EXPECT_EQ(h.Client, QStringLiteral("Familie Berger"));
    EXPECT_EQ(h.ClientAddress, QStringLiteral("Am Bach 3"));
    EXPECT_EQ(h.Remark, QStringLiteral("Schlafstörungen \"Kinderzimmer\""));
    // Relative to the file's folder, not to the current one.
    EXPECT_EQ(h.Logo, QDir::cleanPath(Path("logos/feldner.svg")));
    EXPECT_FALSE(h.IsEmpty());
}

TEST_F(HeaderFile, AbsoluteLogoStaysAndMissingKeysStayEmpty)
{
    ReportHeader h;
    // An absolute logo path is kept as given, and a null error pointer is accepted.
    ASSERT_TRUE(ReadReportHeader(Write("a.json", "{\"logo\": \"/srv/logo.png\"}"), h, nullptr));
    EXPECT_EQ(h.Logo, QStringLiteral("/srv/logo.png"));
    EXPECT_TRUE(h.Company.isEmpty());
    // h still holds the logo from the read before; IsEmpty afterwards shows that a successful read
    // clears every field the file lacks.
    ASSERT_TRUE(ReadReportHeader(Write("b.json", "{}"), h, nullptr));
    EXPECT_TRUE(h.IsEmpty());
    // Blanks only count for nothing.
    ASSERT_TRUE(ReadReportHeader(Write("c.json", "{\"remark\": \"  \"}"), h, nullptr));
    EXPECT_TRUE(h.IsEmpty());
}

TEST_F(HeaderFile, WhatCannotBeUsedIsToldAndLeavesTheHeaderAsItWas)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"truncated.json", "{\"company\": \"Feldner\"", "not JSON"},
        {"array.json", "[\"Feldner\"]", "not a JSON object"},
        {"number.json", "{\"company\": 42}", "\"company\" is not a text"},
        {"nested.json", "{\"client\": {\"name\": \"Berger\"}}", "\"client\" is not a text"},
        {"typo.json", "{\"adress\": \"Lindenweg 4\"}", "unknown key \"adress\""},
        {"empty.json", "", "not JSON"},
        // The reader would keep the last value of a key given twice, and a line would vanish.
        {"twice.json", "{\"remark\": \"Kinderzimmer\",\n \"company\": \"F\", \"remark\": \"Flur\"}",
         "\"remark\" is given twice"},
        {"escaped.json", "{ \"client\" : \"a \\\" b\" , \"cli\\u0065nt\":\"c\" }",
         "\"client\" is given twice"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportHeader h;
        // Presetting Company shows that a failed read leaves the header as it was, even when part
        // of the file could be read.
        h.Company = QStringLiteral("before");
        QString error;
        const QString path = Write(c.name, c.bytes);
        EXPECT_FALSE(ReadReportHeader(path, h, &error));
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        EXPECT_EQ(h.Company, QStringLiteral("before"));
    }
    ReportHeader h;
    QString error;
    // Keys that only look alike, texts with quotes and escapes: read.
    ASSERT_TRUE(ReadReportHeader(
        Write("alike.json", "{\"client\": \"\\\"client\\\": x\", \"client_address\": \"client\"}"),
        h, &error))
        << error.toStdString();
    // Text that looks like a key inside a value is read as part of the value.
    EXPECT_EQ(h.Client, QStringLiteral("\"client\": x"));
    // A missing file also fails with an error that begins with its path.
    EXPECT_FALSE(ReadReportHeader(Path("missing.json"), h, &error));
    EXPECT_TRUE(error.startsWith(Path("missing.json"))) << error.toStdString();
}

TEST_F(HeaderFile, LogosByContentNotByName)
{
    QImage png(30, 10, QImage::Format_ARGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(Path("logo.png")));
    Write("logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"20\">"
                      "<rect width=\"60\" height=\"20\"/></svg>");
    // An SVG under another name, with an XML declaration and a comment before the root.
    Write("logo.xml", "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 90 30\">"
                      "<rect width=\"90\" height=\"30\"/></svg>");
    const struct
    {
        const char* name;
        QSizeF size;
    } good[] = {{"logo.png", {30, 10}}, {"logo.svg", {60, 20}}, {"logo.xml", {90, 30}}};
    for (const auto& g : good)
    {
        ReportLogo logo;
        QString error;
        EXPECT_TRUE(logo.Load(Path(g.name), &error)) << g.name << error.toStdString();
        EXPECT_EQ(logo.Size(), g.size) << g.name;
    }

    Write("text.png", "not a picture");
    Write("bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect</svg>");
    // A non-image named .png, a broken SVG and a missing file each fail, leave the logo empty, and
    // give an error that begins with the path.
    for (const char* name : {"text.png", "bad.svg", "missing.png"})
    {
        ReportLogo logo;
        QString error;
        EXPECT_FALSE(logo.Load(Path(name), &error)) << name;
        EXPECT_TRUE(logo.IsEmpty()) << name;
        EXPECT_TRUE(error.startsWith(Path(name))) << error.toStdString();
    }
}

} // namespace
} // namespace vurodor
