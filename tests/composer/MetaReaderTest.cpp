// The META reader over shaped heads, and the "Read Html" command frame with a memory store.
#include "composer/head/HeadExceptions.h"
#include "composer/reader/MetaReader.h"
#include "composer/reader/MetaRecordStore.h"
#include "composer/reader/PicsServices.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "tests/composer/HeadTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the reader in a fixed order: load the bytes, detect the codec from the raw page, extract
// the head, switch to CRLF breaks, read the title, set up the meta lines, then read tag modes 1 to
// 3. optionList gets the mode-2 list after ReadTags, and by then its entries carry name=value text
// such as "robots=noindex".
TMetaReadResult ReadPage(const QByteArray& page, QStringList* optionList = nullptr)
{
    THeadContext ctx;
    TPageBuffer buf;
    buf.LoadFromBytes(page);
    const TPageCodec codec = TPageCodec::Detect(page);
    THeadNormaliser n(buf, ctx);
    n.ExtractHeadSection();
    n.SetCRLFLineBreaks();
    TMetaReadResult r;
    TMetaReader::ReadTitleLine(n, buf, codec, r);
    n.SetUpMetaLines();
    TMetaReader reader(buf, codec);
    for (int mode : {1, 2, 3}) {
        QStringList list = TMetaReader::BuildTagList(mode);
        reader.ReadTags(mode, list, r);
        if (mode == 2 && optionList) *optionList = list;
    }
    return r;
}

// Wraps a head fragment in a minimal page, with the fragment on lines of its own.
QByteArray Page(const QByteArray& head) { return "<html><head>\n" + head + "\n</head><body>b</body></html>"; }

TEST(MetaReader, HeadLinesAsTheyAreFoundInPages)
{
    struct TCase {
        QByteArray head;
        QString description;
    };
    // The rows cover a self-closing tag, an unquoted name, content written before name, a tag
    // split across lines, a tag inside a comment, a tag written by script, an uppercase name and
    // entities. The split tag reads back with a space where its break was, and the commented and
    // scripted tags are passed over.
    const TCase cases[] = {
        {R"(<title>t</title><meta name="description" content="Foo bar" />)", "Foo bar"},
        {R"(<title>t</title><meta name=description content="x">)", "x"},
        {R"(<title>t</title><meta content="Some text" name="description">)", "Some text"},
        {"<title>t</title><meta name=\"description\"\ncontent=\"A long\ndescription\">", "A long description"},
        {"<title>t</title>\n<!--\n<meta name=\"description\" content=\"old\">\n-->\n<meta name=\"description\" content=\"live\">", "live"},
        {"<title>t</title>\n<script>document.write('<meta name=\"description\" content=\"js\">');</script>\n"
         "<meta name=\"DESCRIPTION\" content=\"real\">", "real"},
        {R"(<title>t</title><meta name="description" content="say &quot;x&quot; &amp; y">)", "say \"x\" & y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head.constData());
        const auto r = ReadPage(Page(c.head));
        ASSERT_TRUE(r.Description.has_value());
        EXPECT_EQ(*r.Description, c.description);
    }
}

TEST(MetaReader, OptionsPicsAndKeywords)
{
    // The title mixes UTF-8 bytes with an entity. The keywords hold an empty entry between commas,
    // and the two PICS labels name different services.
    const QByteArray head = "<title>Caf\xc3\xa9 &amp; more</title>\n"
                            "<meta name=\"robots\" content=noindex>\n"
                            "<meta name=\"keywords\" content=\"a,,b\">\n"
                            "<meta http-equiv=\"bulletin-date\" content=\"7/4/2001\">\n"
                            "<meta name=\"Author\" content=\"me\">\n"
                            "<meta http-equiv=\"PICS-Label\" content='(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1))'>\n"
                            "<meta http-equiv=\"PICS-Label\" content='(PICS-1.1 \"http://elsewhere.example/\" l r (x 1))'>\n";
    QStringList options;
    const auto r = ReadPage(Page(head), &options);
    EXPECT_EQ(r.Title.value_or(QString()), QStringLiteral("Caf\u00e9 & more"));
    EXPECT_FALSE(r.Description.has_value());
    ASSERT_TRUE(r.KeyWords.has_value());
    EXPECT_EQ(r.KeyWords->mid(0, 3), (QStringList{"a", "", "b"}));
    ASSERT_TRUE(r.Options.has_value());
    // The options are read by slot: 2 holds robots, 6 the author and 10 the bulletin date. A page
    // without a rating leaves slot 4 empty.
    EXPECT_EQ(r.Options->at(2), QStringLiteral("noindex"));
    EXPECT_EQ(r.Options->at(6), QStringLiteral("me"));
    EXPECT_EQ(r.Options->at(10), QStringLiteral("7/4/2001"));
    EXPECT_EQ(r.Options->at(4), QString()); // no rating: cleared
    EXPECT_TRUE(options.contains(QStringLiteral("robots=noindex")));
    ASSERT_TRUE(r.Pics.has_value());
    EXPECT_EQ(r.Pics->at(0), QString());
    // The classify.org label lands in PICS slot 1, and slot 0 stays empty.
    EXPECT_EQ(r.Pics->at(1), QStringLiteral("(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1))"));
    EXPECT_EQ(r.Pics->at(2), QString()); // a fourth service's label goes nowhere
}

TEST(MetaReader, ValuesAreDecodedWithThePageCharset)
{
    // This page declares no charset, and its 0xE9 byte is not valid UTF-8, so it reads as Latin-1
    // é. The second page declares iso-8859-1, so the UTF-8 pair C3 A9 reads as the two characters
    // Ã and ©.
    const QByteArray latin = "<html><head><title>Caf\xe9</title><meta name=\"description\" content=\"Cr\xe8me\"></head><body></body></html>";
    auto r = ReadPage(latin);
    EXPECT_EQ(r.Title.value_or(QString()), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(r.Description.value_or(QString()), QStringLiteral("Cr\u00e8me"));
    const QByteArray declared = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                                "<title>\xc3\xa9</title></head><body></body></html>";
    r = ReadPage(declared);
    EXPECT_EQ(r.Title.value_or(QString()), QStringLiteral("\u00c3\u00a9"));
}

TEST(MetaReader, MissingTitleReadsThePlaceholder)
{
    // A head with no title element still gives a title: the placeholder text.
    const auto r = ReadPage("<html>\n<head>\n<meta name=\"a\" content=\"b\">\n</head><body></body></html>");
    EXPECT_EQ(r.Title.value_or(QString()), QStringLiteral("Title Missing - Brevin"));
}

TEST(MetaReader, CustomTagsAndOtherModes)
{
    THeadContext ctx;
    TPageBuffer buf;
    const QByteArray page = Page("<title>t</title><meta name=\"shop.id\" content=\"42\"><meta name=\"blank\" content=\" \">");
    buf.LoadFromBytes(page);
    THeadNormaliser n(buf, ctx);
    n.ExtractHeadSection();
    n.SetUpMetaLines();
    // Mode 7 takes the caller's names, drops the blank one and adds "=" to each. ReadTags then
    // fills Custom only for shop.id. "blank", whose content is a single space, and "absent" add
    // nothing. This path skips SetCRLFLineBreaks and uses a default TPageCodec.
    QStringList list = TMetaReader::BuildTagList(7, {"shop.id", " ", "blank", "absent"});
    EXPECT_EQ(list, (QStringList{"shop.id=", "blank=", "absent="}));
    TMetaReadResult r;
    TMetaReader(buf, TPageCodec()).ReadTags(7, list, r);
    ASSERT_EQ(r.Custom.size(), 1);
    EXPECT_EQ(r.Custom[0].first, QStringLiteral("shop.id"));
    EXPECT_EQ(r.Custom[0].second, QStringLiteral("42"));
    // Mode 6 asks for no tags, and mode 3 asks for exactly the PICS service prefixes.
    EXPECT_TRUE(TMetaReader::BuildTagList(6).isEmpty());
    EXPECT_EQ(TMetaReader::BuildTagList(3), PicsServices::Prefixes());
}

TEST(MetaRecordStore, BulletinDateErrorKeepsTheEarlierValues)
{
    TMetaReadResult r;
    // SetMetaTags stores the options in slot order and stops at the first bad one. The Generator
    // from slot 0 is stored before "13/45/2001" throws, and BullText from slot 11 is not reached.
    r.Options = QStringList(13, QString());
    (*r.Options)[0] = QStringLiteral("gen");
    (*r.Options)[10] = QStringLiteral("13/45/2001");
    (*r.Options)[11] = QStringLiteral("after");
    TMemoryMetaRecordStore store;
    EXPECT_THROW(SetMetaTags(r, store), EConvertError);
    EXPECT_EQ(store.Settings.value(QStringLiteral("Generator")), QStringLiteral("gen"));
    EXPECT_FALSE(store.Settings.contains(QStringLiteral("BullText")));
    (*r.Options)[10] = QStringLiteral("7/4/2001");
    SetMetaTags(r, store);
    // "7/4/2001" is read month first and stored as "2001-07-04".
    EXPECT_EQ(store.Settings.value(QStringLiteral("BullDate")), QStringLiteral("2001-07-04"));
    EXPECT_EQ(store.Settings.value(QStringLiteral("BullText")), QStringLiteral("after"));
}

// Keeps the last text set for each status panel index, so the tests can check panel 0 and panel 3
// after a run.
class TPanels : public IStatusPanels {
public:
    void SetPanel(int i, const QString& t) override { Texts[i] = t; }
    QMap<int, QString> Texts;
};

TEST(ReadHtmlCommand, RefusalsAndFailures)
{
    TScriptedScope scope;
    TMemoryMetaRecordStore store;
    TPanels panels;
    TReadHtmlRequest rq;
    rq.Store = &store;
    rq.Status = &panels;
    // An empty request is refused with "No File Selected.". A CurrentFile with no SelectedFiles is
    // refused as multiple files. Neither refusal posts anything to the store.
    EXPECT_FALSE(RunReadHtml(rq));
    rq.CurrentFile = QStringLiteral("mult");
    EXPECT_FALSE(RunReadHtml(rq));
    EXPECT_EQ(scope.S.Errors, (QStringList{"No File Selected.", "Cannot Perform Action on Multiple Files."}));
    EXPECT_EQ(store.Posts, 0);

    QTemporaryDir dir;
    rq.CurrentFile = dir.filePath(QStringLiteral("missing.html"));
    rq.SelectedFiles = {rq.CurrentFile};
    // A missing file fails with the open error. A page with an empty title fails with
    // HeadMessages::TitleEmpty, sets panel 3 to the failure text and puts panel 0 back to "Ready".
    // The wait cursor depth is back to zero, so the failure path releases the cursor.
    EXPECT_FALSE(RunReadHtml(rq));
    EXPECT_EQ(scope.S.Errors.last(), QStringLiteral("File : ") + rq.CurrentFile
                                         + QStringLiteral(" Could Not be Opened\nCheck to Make Sure File Exists and update list accordingly."));

    const QString bad = dir.filePath(QStringLiteral("bad.html"));
    HeadTest::WriteBytes(bad, "<html><head><title></title></head><body></body></html>");
    rq.CurrentFile = bad;
    rq.SelectedFiles = {bad};
    EXPECT_FALSE(RunReadHtml(rq));
    EXPECT_EQ(scope.S.Messages.last(), HeadMessages::TitleEmpty(bad));
    EXPECT_EQ(panels.Texts[3], QStringLiteral("File Read Failed"));
    EXPECT_EQ(panels.Texts[0], QStringLiteral("Ready"));
    EXPECT_EQ(scope.S.WaitCursorDepth, 0);
}

TEST(ReadHtmlCommand, ReadsEverythingIntoTheStore)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.html"));
    const QByteArray page = Page("<title>T</title><meta name=\"description\" content=\"D\"><meta name=\"keywords\" content=\"x, y\">"
                                 "<meta name=\"generator\" content=\"G\">");
    HeadTest::WriteBytes(path, page);
    TMemoryMetaRecordStore store;
    TPanels panels;
    TLogLines log;
    // The aggregate is filled in this order: kind, current file, selected files, store, status
    // panels, log.
    TReadHtmlRequest rq{TReadHtmlKind::All, path, {path}, &store, &panels, &log};
    EXPECT_TRUE(RunReadHtml(rq));
    EXPECT_EQ(store.Title, QStringLiteral("T"));
    EXPECT_EQ(store.Description, QStringLiteral("D"));
    EXPECT_EQ(store.KeyWords.value(1), QStringLiteral("x"));
    EXPECT_EQ(store.KeyWords.value(2), QStringLiteral("y"));
    // Keywords are stored from index 1, so two keywords fill 1 and 2 and leave 10 empty. RSAC is
    // written even though the page has no rating tag, and one run makes one post.
    EXPECT_EQ(store.KeyWords.value(10), QString());
    EXPECT_EQ(store.Settings.value(QStringLiteral("Generator")), QStringLiteral("G"));
    EXPECT_TRUE(store.Settings.contains(QStringLiteral("RSAC")));
    EXPECT_EQ(store.Posts, 1);
    EXPECT_EQ(panels.Texts[3], QStringLiteral("Files Read Successfully"));
    EXPECT_TRUE(scope.S.Messages.isEmpty());
    EXPECT_EQ(HeadTest::ReadBytes(path), page); // reading never writes

    // Keywords that cannot fit ten fields of 255 characters: read, with a warning.
    QStringList many;
    // Eleven keywords of 200 letters need a slot holding two, which comes to 200+1+200 = 401
    // characters, above 255. The read still succeeds and logs a warning, and the last slot keeps
    // both keywords at 401 characters.
    for (int i = 0; i < 11; ++i) many << QString(200, QChar(u'a' + i));
    HeadTest::WriteBytes(path, Page("<title>T</title><meta name=\"keywords\" content=\"" + many.join(u',').toLatin1() + "\">"));
    EXPECT_TRUE(RunReadHtml(rq));
    ASSERT_FALSE(log.Lines.isEmpty());
    EXPECT_TRUE(log.Lines.last().startsWith(QStringLiteral("Warning, the keywords of ") + path));
    EXPECT_EQ(store.KeyWords.value(10).size(), 401);

    // The original page is written back and read with the Options kind into a fresh store. The
    // title is left unwritten, the generator is stored, and panel 3 prompts for options.
    HeadTest::WriteBytes(path, page);
    TMemoryMetaRecordStore opts;
    rq.Kind = TReadHtmlKind::Options;
    rq.Store = &opts;
    EXPECT_TRUE(RunReadHtml(rq));
    EXPECT_TRUE(opts.Title.isEmpty());
    EXPECT_EQ(opts.Settings.value(QStringLiteral("Generator")), QStringLiteral("G"));
    EXPECT_EQ(panels.Texts[3], QStringLiteral("Please select your options"));
}

}

namespace {

// An old tag naming the same thing in the other attribute ("http-equiv" keywords) does not
// hide the tag the writer writes, whichever comes first; alone it is still read.
TEST(MetaReader, TheKindTheWriterWritesComesFirst)
{
    struct TCase {
        QByteArray head;
        QString description, author, expires;
    };
    // In the first row the http-equiv description and author come before the name tags, yet the
    // name values win, while for expires the http-equiv value wins even though it comes second.
    // The second row has only the other kind of each tag, and those values are still read.
    const TCase cases[] = {
        {"<title>t</title><meta http-equiv=\"description\" content=\"old\"><meta name=\"description\" content=\"new\">"
         "<meta http-equiv=\"author\" content=\"A\"><meta name=\"author\" content=\"B\">"
         "<meta name=\"expires\" content=\"x\"><meta http-equiv=\"expires\" content=\"y\">",
         "new", "B", "y"},
        {"<title>t</title><meta http-equiv=\"description\" content=\"only\"><meta http-equiv=\"author\" content=\"A\">"
         "<meta name=\"expires\" content=\"x\">",
         "only", "A", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head.constData());
        const auto r = ReadPage(Page(c.head));
        EXPECT_EQ(r.Description.value_or(QString()), c.description);
        ASSERT_TRUE(r.Options.has_value());
        // Each option's slot is found by its name in MetaOptionNames::Names(). value() gives an
        // empty string for an index that is out of range.
        EXPECT_EQ(r.Options->value(MetaOptionNames::Names().indexOf(QStringLiteral("author"))), c.author);
        EXPECT_EQ(r.Options->value(MetaOptionNames::Names().indexOf(QStringLiteral("expires"))), c.expires);
    }
}

}
