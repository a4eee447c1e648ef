// The internet-library family's error convention: recorded code and text, table texts,
// message shape and the exception class of each member.
#include "net/TickCore.h"
#include "net/TickXMLp.h"

#include <gtest/gtest.h>

namespace {

struct TErrorCase {
    int code;
    const char* text;       // given to SetError
    const char* recorded;   // LastErrorText afterwards
};

TEST(TickCore, SetErrorRecordsAndRaisesWithTableText)
{
    const TErrorCase cases[] = {
        {12007, "", "[12007] Internet Name Not Resolved."},
        {12112, "", "[12112] The FTP server does not support the passive mode."},
        {12168, "", "[12168] Http Redirect Needs Confirmation."},
        {12171, "", "[12171] Failed due to security check."},
        {12035, "", "[12035] (no description available)."},   // a gap in the table
        {999, "", "[999] (no description available)."},
        {143, "Busy performing current action", "Busy performing current action"},
        {151, "404 Not Found", "404 Not Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TickCore core;
        try {
            core.SetError(c.code, QString::fromUtf8(c.text));
            FAIL() << "no exception";
        } catch (const ick::EskBase& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.Text(), QString::fromUtf8(c.recorded));
            EXPECT_EQ(e.Message(), QString::number(c.code) + ": " + QString::fromUtf8(c.recorded));
            EXPECT_EQ(e.ClassName(), "EskBase");
        }
        EXPECT_EQ(core.LastError(), c.code);
        EXPECT_EQ(core.LastErrorText(), QString::fromUtf8(c.recorded));
    }
}

TEST(TickCore, CodeZeroChangesNothing)
{
    TickCore core;
    EXPECT_NO_THROW(core.SetError(0, QStringLiteral("ignored")));
    EXPECT_EQ(core.LastError(), 0);
    EXPECT_TRUE(core.LastErrorText().isEmpty());
    EXPECT_TRUE(core.RaiseErrors());
}

TEST(TickCore, TableTextsWithTheirOwnStops)
{
    bool found = false;
    EXPECT_EQ(TickErrorTableText(12037, &found),
              "The security Certificate has an invalid date (has expired). Check also the SecurityFlags property.");
    EXPECT_TRUE(found);
    EXPECT_EQ(TickErrorTableText(12001, &found), "Internet Out Of Handles.");
    EXPECT_EQ(TickErrorTableText(101, &found), "(no description available)");
    EXPECT_FALSE(found);
}

TEST(TickCore, ParserRaisesItsOwnClassAndClonesTheErrorEvent)
{
    TickXMLp parser;
    try {
        parser.SetError(101, QStringLiteral("Invalid attribute index."));
        FAIL() << "no exception";
    } catch (const EXMLp& e) {
        EXPECT_EQ(e.ClassName(), "EXMLp");
        EXPECT_EQ(e.Message(), "101: Invalid attribute index.");
    }

    int fired = 0;
    TickXMLp source;
    source.OnError = [&](TickCore*, int code, const QString&) { fired = code; };
    TickXMLp copy;
    copy.CloneFromComponent(&source);
    ASSERT_TRUE(bool(copy.OnError));
    copy.OnError(&copy, 7, QString());
    EXPECT_EQ(fired, 7);
}

}
