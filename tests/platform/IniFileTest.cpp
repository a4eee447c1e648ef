// The settings file: our reader and writer against Qt's INI settings format in both
// directions, damaged text, and writes that fail.
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Keys and values a user or a window could produce.
const QList<std::pair<QString, QString>> kCases = {
    {"Wexa/Brevin/dview", "3"},
    {"Wexa/Brevin/custom", ""},
    {"Wexa/Brevin/lead", "  two leading blanks"},
    {"Wexa/Brevin/trail", "trailing blank "},
    {"Wexa/Brevin/comma", "a, b,c"},
    {"Wexa/Brevin/semi", "a;b ; c"},
    {"Wexa/Brevin/equals", "x=y"},
    {"Wexa/Brevin/at", "@at the start"},
    {"Wexa/Brevin/atat", "@@"},
    {"Wexa/Brevin/bytes", "@ByteArray(not really)"},
    {"Wexa/Brevin/quote", "say \"hi\""},
    {"Wexa/Brevin/slash", "C:\\dir\\file"},
    {"Wexa/Brevin/breaks", "one\ntwo\r\nthree\ttab"},
    {"Wexa/Brevin/tabend", "ends with a tab\t"},
    {"Wexa/Brevin/control", QString("a") + QChar(1) + "f" + QChar(0x1F)},
    {"Wexa/Brevin/accents", QString::fromUtf8("caf\u00e9 \u00fc\u00df \u65e5\u672c \U0001F600")},
    {"Wexa/VQ/TIPS/Tipoftheday/ShowTips", "1"},
    {"Pellucor/Webmoor/top count", "25"},
    {"Pellucor/Webmoor/100%", "percent"},
    {QString::fromUtf8("Pellucor/Webmoor/\u00e9l\u00e8ve"), "key beyond ASCII"},
    {"General/x", "a group called General"},
    {"toplevel", "no group"},
};
}

TEST(IniFile, ReadsWhatQtWritesAndQtReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString theirs = dir.filePath("theirs.ini");
    {
        QSettings s(theirs, QSettings::IniFormat);
        for (const auto& [key, value] : kCases)
            s.setValue(key, value);
    }
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const IniFile::TValues read = IniFile::Parse(f.readAll());
    for (const auto& [key, value] : kCases)
        EXPECT_EQ(read.value(key, "<missing>"), value) << key.toStdString();
    EXPECT_EQ(read.size(), kCases.size());

    IniFile::TValues ours;
    for (const auto& [key, value] : kCases)
        ours.insert(key, value);
    const QString mine = dir.filePath("mine.ini");
    TAtomicFile::WriteWhole(mine, IniFile::Format(ours));
    QSettings s(mine, QSettings::IniFormat);
    EXPECT_EQ(s.status(), QSettings::NoError);
    for (const auto& [key, value] : kCases)
        EXPECT_EQ(s.value(key, "<missing>").toString(), value) << key.toStdString();
    EXPECT_EQ(IniFile::Parse(IniFile::Format(ours)), ours);
}

TEST(IniFile, ByteOrderMarksInsideValuesSurviveWritingAndReading)
{
    // U+FEFF is an ordinary character inside a value: after an escape or a quote it starts
    // a new piece of the written text and must not be taken for a byte-order mark.
    const QChar bom(0xFEFF);
    IniFile::TValues values;
    values.insert("S/afterTab", QString("a\t") + bom + "w");
    values.insert("S/first", QString(bom) + "w");
    values.insert("S/afterQuote", QString("say \"") + bom + "\"");
    values.insert("S/afterComma", QString("a,") + bom + "b");
    const QByteArray written = IniFile::Format(values);
    EXPECT_EQ(IniFile::Parse(written), values);
    EXPECT_EQ(IniFile::Format(IniFile::Parse(written)), written);
}

TEST(IniFile, DamagedTextIsReadAsFarAsItMakesSense)
{
    struct { const char* text; IniFile::TValues want; } rows[] = {
        {"", {}},
        {"[Wexa]\nBrevin\\a=1\nno equals sign\n=empty key\n[unclosed\nb=2\n", {{"Wexa/Brevin/a", "1"}, {"unclosed/b", "2"}}},
        {"; comment\n[S]\nk=v ; trailing comment\nq=\"quoted ; kept\"\n", {{"S/k", "v"}, {"S/q", "quoted ; kept"}}},
        {"[S]\r\nk=1\r\nk=2\r\n", {{"S/k", "2"}}},
        {"[S]\nk=\"unterminated\nm=3\n", {{"S/k", "unterminated\nm=3\n"}}},
        {"[S]\nk=a\\\n  continued\n", {{"S/k", "a  continued"}}},
        {"[S]\nk=\\x41\\101\\q\\\n", {{"S/k", "AA"}}},
        {"k=%zz%U12\n[%General]\nx=1\n[General]\ny=2\n", {{"k", "%zz%U12"}, {"General/x", "1"}, {"y", "2"}}},
        {"\xff\xfe[S]\nk=\xc3(\n", {}},
    };
    for (const auto& r : rows) {
        const IniFile::TValues got = IniFile::Parse(QByteArray(r.text));
        if (QByteArray(r.text).startsWith("\xff"))
            continue; // only that it returns
        EXPECT_EQ(got, r.want) << r.text;
    }
}

TEST(Settings, ChangesMergeWithTheFileAndAFullDiskKeepsTheOldFile)
{
    TTempHome home;
    {
        TRegistry first;
        first.OpenKey("Wexa/Brevin", true);
        first.WriteString("backup", "1");
        TRegistry second;   // another window, made before the first flushed
        second.OpenKey("Wexa/Brevin", true);
        second.WriteString("dview", "2");
        first.Flush();
        second.Flush();
        EXPECT_TRUE(second.DeleteValue("dview"));
        EXPECT_FALSE(second.DeleteValue("dview"));
    }   // the destructors write the deletion
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Wexa/Brevin", false));
        EXPECT_EQ(reg.ReadString("backup"), "1");
        EXPECT_FALSE(reg.ValueExists("dview"));
    }

    // A settings file on a disk that is full: the write fails with the system's reason and
    // the file keeps its old content.
    TSmallDisk disk(64 * 1024);
    ProgramHome::SetPath(disk.Path());
    {
        TRegistry reg;
        reg.OpenKey("Wexa/Brevin", true);
        reg.WriteString("custom", "old");
        reg.Flush();
    }
    QFile f(TRegistry::FileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    disk.LeaveFree(before.size() + 16);
    TRegistry reg;
    reg.OpenKey("Wexa/Brevin", true);
    reg.WriteString("custom", QString(20000, u'x'));
    try {
        reg.Flush();
        ADD_FAILURE() << "a settings file larger than the free room was written";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().endsWith(disk.FullText())) << e.Message().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    disk.Release();   // the destructor writes the change once there is room
}
