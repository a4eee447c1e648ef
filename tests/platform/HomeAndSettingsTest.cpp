/*
 * Checks the program's home folder setup, the settings store with its keys and values, text
 * decoding between UTF-8 and Windows-1252, and how RunCommand turns exceptions into results.
 */
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ProgramHome, EnsureCreatesCacheAndNeverOverwrites)
{
    TTempHome home;
    ProgramHome::Ensure();
    EXPECT_TRUE(QDir(home.File("cache")).exists());
    QFile f(home.File("srexclude.txt"));
    if (f.exists()) { // a shipped file is seeded once and then left alone
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("mine\n");
        f.close();
        ProgramHome::Ensure();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("mine\n"));
    }
}

TEST(Settings, KeysValuesAndMissingValues)
{
    TTempHome home;
    {
        TRegistry reg;
        // Opening without create fails for a key that does not exist; opening with create makes
        // it.
        EXPECT_FALSE(reg.OpenKey("\\Software\\Wexa\\Brevin", false));
        ASSERT_TRUE(reg.OpenKey("\\Software\\Wexa\\Brevin", true));
        EXPECT_FALSE(reg.ValueExists("dview"));
        EXPECT_EQ(reg.ReadString("dview"), "");
        reg.WriteString("dview", "3");
        reg.Flush();
    }
    TRegistry reg;
    // The key written as a backslash path under Software is read back through the shorter slash
    // path, so both name the same key.
    ASSERT_TRUE(reg.OpenKey("Wexa/Brevin", false));
    EXPECT_TRUE(reg.ValueExists("dview"));
    EXPECT_EQ(reg.ReadString("dview"), "3");
    ASSERT_TRUE(reg.OpenKey("Pellucor/Webmoor", true));
    EXPECT_FALSE(reg.ValueExists("dview"));
}

TEST(TextCodec, Utf8OrWindows1252)
{
    EXPECT_EQ(DecodeText(QByteArray("caf\xC3\xA9")), QString::fromUtf8("café"));
    EXPECT_EQ(DecodeText(QByteArray("caf\xE9 \x93q\x94")), QString::fromUtf8("café “q”"));
    EXPECT_EQ(DecodeText(QByteArray("\xEF\xBB\xBFx")), "x");
    EXPECT_FALSE(IsValidUtf8(QByteArray("\xC0\xAF")));  // overlong
    EXPECT_FALSE(IsValidUtf8(QByteArray("\xED\xA0\x80"))); // surrogate
    // A character that Windows-1252 lacks is written as a numeric character reference.
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("é€✓")), QByteArray("\xE9\x80&#10003;"));
    // Every byte survives decoding and encoding again, the undefined ones included.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

TEST(Command, ExceptionsBecomeErrorBoxesAndAbortIsSilent)
{
    TScriptedScope scope;
    // RunCommand returns true when the callable returns normally, and false for each of the
    // exceptions thrown here.
    EXPECT_TRUE(RunCommand([] {}));
    EXPECT_FALSE(RunCommand([] { throw EInOutError("disk full"); }));
    EXPECT_FALSE(RunCommand([] { throw EAbort(""); }));
    EXPECT_FALSE(RunCommand([] { throw std::runtime_error("boom"); }));
    // EAbort adds no error text; the other two exceptions each leave their message, in the order
    // they were thrown.
    EXPECT_EQ(scope.S.Errors, (QStringList{"disk full", "boom"}));
}
