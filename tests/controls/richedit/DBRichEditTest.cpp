// The data-aware rich-text control on a table with a rich blob, a plain memo and a string:
// deferred loading, editing without reloads, Esc, write-back, and stored bytes that stay
// exactly as they were when nothing was written (read back through SQLite).
#include "controls/ControlFactory.h"
#include "controls/richedit/DBRichEdit.h"
#include "controls/richedit/FindReplaceDialog.h"
#include "controls/richedit/RichEditPopupMenu.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/RtfDocument.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextList>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Row 1's stored Body: RTF with a red colour table entry, a centred bulleted paragraph and a bold
// word, whose plain text is "stored text". Several tests compare stored bytes against this exact
// array, so any change here must keep it readable as rich text.
const QByteArray kStoredRtf =
    "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc{\\*\\pn\\pnlvlblt}\\fi-720\\li720\\cf1\\b stored\\b0  "
    "text\\par}";

class DBRichEditTest : public ::testing::Test {
protected:
    // Each test gets a fresh SQLite file under the temporary home. Row 1 has rich Body, memo and
    // title, and row 2 has NULL Body and Memo. A live query marks Body as a RichEdit field through
    // ControlType, so only that column is treated as rich.
    void SetUp() override
    {
        // The alias must point at the temp file before the database opens by alias name.
        TDatabase::SetAliasPath(QStringLiteral("richdb"), Home.File(QStringLiteral("rich.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("RichSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("richdb"));
        Db->SetDatabaseName(QStringLiteral("richdb"));
        Db->SetSessionName(QStringLiteral("RichSession"));
        // No login prompt, so Open never waits on a dialog during a test.
        Db->SetLoginPrompt(false);
        Db->Open();
        Exec("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body BLOB, Memo MEMO, Title VARCHAR(40))");
        Exec("INSERT INTO Notes VALUES (1, NULL, 'plain memo', 'Home')");
        Exec("INSERT INTO Notes VALUES (2, NULL, NULL, 'Empty')");
        // The RTF goes in through a bound statement rather than SQL text, so its backslashes and
        // braces arrive byte for byte.
        SetBody(1, kStoredRtf);
        Query = std::make_unique<TdaQuery>();
        Query->SetDatabaseName(QStringLiteral("richdb"));
        Query->SetSessionName(QStringLiteral("RichSession"));
        Query->SetSQLText(QStringLiteral("Select * from Notes order by Id"));
        // RequestLive lets the control put the dataset into dsEdit and post changes back to Notes.
        Query->SetRequestLive(true);
        Query->ControlType().Add(QStringLiteral("Body;RichEdit"));
        Query->Open();
        Source = std::make_unique<TdaDataSource>();
        Source->SetDataSet(Query.get());
        // A second focusable widget: moving focus here is how tests make the rich edit give up
        // focus and write its text to the field.
        Other = Form.Add(new QLineEdit);
    }
    // Objects are released in the reverse order of their dependencies: the data source before its
    // query, and the query before the database and session. The alias is then cleared so no test
    // inherits the path.
    void TearDown() override
    {
        Source.reset();
        Query.reset();
        Db.reset();
        Session.reset();
        TDatabase::SetAliasPath(QStringLiteral("richdb"), QString());
    }
    void Exec(const char* sql) { Db->Connection().Exec(QString::fromUtf8(sql)); }
    void SetBody(int id, const QByteArray& bytes)
    {
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("UPDATE Notes SET Body = ? WHERE Id = ?"));
        st.Bind(1, bytes);
        st.Bind(2, id);
        st.Step();
    }
    // Reads a column straight through SQLite, bypassing the dataset and the control, so assertions
    // see the bytes actually stored. The column and id are formatted into the SQL, so only literal
    // column names are passed. An id with no row gives an invalid QVariant.
    QVariant Stored(const char* column, int id = 1)
    {
        TSqlStatement st(Db->Connection().Handle(),
                         QStringLiteral("SELECT %1 FROM Notes WHERE Id = %2").arg(QLatin1String(column)).arg(id));
        return st.Step() ? st.Column(0) : QVariant();
    }
    // The control is added to the form before binding. Tests that loop delete it at the end of
    // each pass, so only one control is bound to the source at a time.
    TdaDBRichEdit* Bound(const char* field)
    {
        auto* edit = Form.Add(new TdaDBRichEdit);
        edit->SetDataSource(Source.get());
        edit->SetDataField(QString::fromLatin1(field));
        return edit;
    }
    // The point (5, 5) in viewport coordinates lies inside the text area of a shown control. The
    // event goes to the viewport because that is where the text edit takes mouse input.
    void DoubleClick(TdaDBRichEdit* edit)
    {
        const QPointF at(5, 5);
        QMouseEvent e(QEvent::MouseButtonDblClick, at, edit->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &e);
    }
    // Loading is deferred, so tests repaint and flush pending events before looking at the
    // control's text or FieldLoaded.
    void Paint(TdaDBRichEdit* edit)
    {
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
    }

    TScriptedScope Scripted;
    TTempHome Home;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
    std::unique_ptr<TdaQuery> Query;
    std::unique_ptr<TdaDataSource> Source;
    TForm Form;
    QLineEdit* Other = nullptr;
};

// Each of three ways must load the field: Enter, a double click, or switching AutoDisplay back on.
// Every pass builds its own control, so one way's loaded state never carries into the next.
TEST_F(DBRichEditTest, AutoDisplayOffShowsTheLabelUntilAsked)
{
    enum Way { EnterKey, DoubleClickIt, SwitchOn };
    for (Way way : {EnterKey, DoubleClickIt, SwitchOn}) {
        auto* edit = Bound("Body");
        Query->FieldByName(QStringLiteral("Body"))->SetDisplayLabel(QStringLiteral("Page notes"));
        Form.Show();
        edit->SetAutoDisplay(false);
        // Resetting the link after the switch makes the current record be shown again under the
        // new setting, here as the label placeholder.
        edit->DataLink()->Reset();
        Paint(edit);
        // With display off, the control shows the field's display label in parentheses instead of
        // its content.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("(Page notes)")) << way;
        EXPECT_FALSE(edit->FieldLoaded()) << way;
        // Typing does not start editing while the field is not loaded.
        FocusTo(edit);
        Type(edit, QStringLiteral("x"));
        // The dataset stays in browse, so the typed "x" neither started an edit nor changed the
        // placeholder.
        EXPECT_EQ(Query->State(), dsBrowse) << way;
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("(Page notes)")) << way;
        switch (way) {
        case EnterKey: Key(edit, Qt::Key_Return); break;
        case DoubleClickIt: DoubleClick(edit); break;
        case SwitchOn: edit->SetAutoDisplay(true); break;
        }
        EXPECT_TRUE(edit->FieldLoaded()) << way;
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("stored text")) << way;
        // Loading alone never puts the dataset into editing.
        EXPECT_EQ(Query->State(), dsBrowse) << way;
        FocusTo(Other);
        delete edit;
    }
    // Before the field is linked, the setting is ignored.
    TdaDBRichEdit unbound;
    unbound.SetAutoDisplay(false);
    EXPECT_TRUE(unbound.AutoDisplay());
}

TEST_F(DBRichEditTest, TypingEditsWithoutReloadingAndEscRestores)
{
    auto* edit = Bound("Body");
    Form.Show();
    Paint(edit);
    ASSERT_TRUE(edit->FieldLoaded());
    // While browsing, the control is read-only until typing moves the dataset into dsEdit.
    EXPECT_TRUE(edit->isReadOnly());   // browsing
    FocusTo(edit);
    // The caret goes to the end, so the typed text is appended after "stored text".
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    edit->setTextCursor(c);
    Type(edit, QStringLiteral(" more"));
    EXPECT_EQ(Query->State(), dsEdit);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("stored text more"));
    // The formatting loaded is still there: nothing was reloaded.
    EXPECT_TRUE(edit->document()->firstBlock().textList());
    EXPECT_TRUE(edit->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);

    // Esc cancels the record edit and brings back the loaded text. The following Post then has
    // nothing to write, so the blob must still equal kStoredRtf byte for byte.
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("stored text"));
    Query->Post();
    EXPECT_EQ(Stored("Body").toByteArray(), kStoredRtf);
}

TEST_F(DBRichEditTest, WriteBackStoresRichTextInTheBlobAndPlainTextElsewhere)
{
    // Each case types a prefix at the start of a field and records the plain text expected
    // afterwards. Only Body is rich; Memo and Title must come back as plain UTF-8.
    struct Case {
        const char* field;
        const char* typed;
        const char* plain;
    };
    const Case cases[] = {
        {"Body", "New ", "New stored text"},
        {"Memo", "New ", "New plain memo"},
        {"Title", "My ", "My Home"},
    };
    for (const Case& c : cases) {
        auto* edit = Bound(c.field);
        Form.Show();
        Paint(edit);
        FocusTo(edit);
        edit->moveCursor(QTextCursor::Start);
        Type(edit, QString::fromLatin1(c.typed));
        // Leaving the control is what copies its text into the field, so it must come before Post.
        FocusTo(Other);
        Query->Post();
        const QByteArray stored = Stored(c.field).toByteArray();
        if (QLatin1String(c.field) == QLatin1String("Body")) {
            // The rich blob is parsed back, and the paragraph's bullet and centring from
            // kStoredRtf must survive the write-back, not just the words.
            ASSERT_TRUE(stored.startsWith("{\\rtf")) << stored.toStdString();
            const TRtfDocument doc = ReadRtf(stored);
            EXPECT_EQ(doc.PlainText(), QString::fromLatin1(c.plain));
            ASSERT_EQ(doc.Paragraphs.size(), 1);
            EXPECT_TRUE(doc.Paragraphs[0].Format.Bullet);
            EXPECT_EQ(doc.Paragraphs[0].Format.Alignment, TRtfAlignment::Center);
        } else {
            EXPECT_EQ(QString::fromUtf8(stored), QString::fromLatin1(c.plain)) << c.field;
        }
        delete edit;
    }
}

TEST_F(DBRichEditTest, AnEmptyBlobLoadsLeftAlignedWithoutBulletsInBlack)
{
    auto* edit = Bound("Body");
    Form.Show();
    Paint(edit);
    // Row 1 is checked first to be bulleted, so the checks on row 2 show that its formatting did
    // not carry over when the record changed.
    ASSERT_TRUE(edit->document()->firstBlock().textList());   // row 1: centred, bulleted, red
    // Row 2 has a NULL Body, so the control must start with an empty document and default
    // formatting.
    Query->Next();
    Paint(edit);
    ASSERT_TRUE(edit->FieldLoaded());
    EXPECT_EQ(edit->toPlainText(), QString());
    const QTextBlock b = edit->document()->firstBlock();
    EXPECT_EQ(b.textList(), nullptr);
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignLeft);
    EXPECT_EQ(edit->currentCharFormat().foreground().color(), QColor(Qt::black));
    // Typed text is black and is stored as rich text.
    FocusTo(edit);
    Type(edit, QStringLiteral("typed"));
    FocusTo(Other);
    Query->Post();
    // The row 2 blob, once written, must be rich text holding one left-aligned paragraph. Its
    // first run must record an explicit colour whose value is 0 rather than leaving the colour
    // unset.
    const TRtfDocument doc = ReadRtf(Stored("Body", 2).toByteArray());
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    EXPECT_EQ(doc.Paragraphs[0].Text(), QStringLiteral("typed"));
    EXPECT_EQ(doc.Paragraphs[0].Format.Alignment, TRtfAlignment::Left);
    EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.HasColor);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format.Color, 0u);
}

TEST_F(DBRichEditTest, AStringFieldShowsDisplayTextUnfocusedAndEditTextFocused)
{
    // OnGetText gives two texts: display text in brackets when the display flag is set, and the
    // raw value otherwise. The control must show "[Home]" unfocused and "Home" while focused.
    Query->FieldByName(QStringLiteral("Title"))->OnGetText = [](TField* f, QString& text, bool display) {
        text = display ? QStringLiteral("[%1]").arg(f->AsString()) : f->AsString();
    };
    auto* edit = Bound("Title");
    Form.Show();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("[Home]"));
    FocusTo(edit);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Home"));
    FocusTo(Other);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("[Home]"));
    // Only focus moved, and the shown code never entered an edit, so the dataset must still be
    // browsing.
    EXPECT_EQ(Query->State(), dsBrowse);
}

TEST_F(DBRichEditTest, UnreadableRichTextIsShownAsAMessageAndNeverWrittenBack)
{
    // The explicit length keeps the embedded nul and control bytes that a C string would cut off.
    const QByteArray binary("{\\rtf1 picture\0\x01\x02 data}", 24);
    SetBody(1, binary);
    // Refresh makes the query pick up the bytes written directly through SQLite.
    Query->Refresh();
    auto* edit = Bound("Body");
    Form.Show();
    Paint(edit);
    // Content that cannot be read is replaced by a fixed message, and the field counts as not
    // loaded.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("(Failed to Load Stream)"));
    EXPECT_FALSE(edit->FieldLoaded());
    EXPECT_TRUE(edit->isReadOnly());
    FocusTo(edit);
    Type(edit, QStringLiteral("overwrite"));
    // Neither typing nor Delete may change the message or start an edit.
    Key(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("(Failed to Load Stream)"));
    EXPECT_EQ(Query->State(), dsBrowse);
    // Even with the dataset put into editing by someone else, nothing is written.
    Query->Edit();
    Type(edit, QStringLiteral("overwrite"));
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Body").toByteArray(), binary);
}

TEST_F(DBRichEditTest, APlainMemoLoadsAndStoresPlainText)
{
    auto* edit = Bound("Memo");
    Form.Show();
    Paint(edit);
    EXPECT_FALSE(edit->IsRichField());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("plain memo"));
    // Visiting and leaving writes nothing.
    FocusTo(edit);
    FocusTo(Other);
    Query->Edit();
    Query->Post();
    EXPECT_EQ(Stored("Memo").toString(), QStringLiteral("plain memo"));
    // Formatting does not turn it into rich text.
    FocusTo(edit);
    edit->selectAll();
    // The memo is not a rich field, so bold formatting is dropped. The typed text replaces the
    // selected text, and exactly "bold? " is stored as plain text.
    edit->SetSelBold(true);
    Type(edit, QStringLiteral("bold? "));
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Memo").toString(), QStringLiteral("bold? "));
}

TEST_F(DBRichEditTest, HostileBlobsGiveTextOrAMessageAndStayUnchanged)
{
    // There are 10000 nested groups around one word, to test deep nesting.
    QByteArray nested = "{\\rtf1 ";
    nested += QByteArray(10000, '{') + "deep" + QByteArray(10000, '}') + "}";
    QByteArray big = "{\\rtf1 ";
    // Lines are appended until the blob reaches at least 10 MiB, well over the 4 MiB limit tested
    // below.
    while (big.size() < 10 * 1024 * 1024)
        big += "a long line of a ten megabyte blob\\par\r\n";
    big += "}";
    const QByteArray cases[] = {
        "{\\rtf1 \\b truncated", "{\\rtf1 {{unbalanced}", "{\\rtf", nested, "{\\rtf1 \\u99999999999?\\u-70000?x}",
        QByteArray("{\\rtf1 a\0b}", 11), big,
    };
    for (const QByteArray& bytes : cases) {
        SetBody(1, bytes);
        Query->Refresh();
        auto* edit = Bound("Body");
        Form.Show();
        Paint(edit);
        // Whatever the bytes, the control must show either recovered text or a message, never an
        // empty box.
        EXPECT_FALSE(edit->toPlainText().isEmpty()) << bytes.left(30).toStdString();
        // Blobs over 4 MiB are not parsed. A message starting "(Text too large to load: " is shown
        // instead.
        if (bytes.size() > 4 * 1024 * 1024) {
            EXPECT_TRUE(edit->toPlainText().startsWith(QStringLiteral("(Text too large to load: ")));
        }
        FocusTo(edit);
        FocusTo(Other);
        Query->Edit();
        Query->Post();
        // A visit plus an Edit and Post cycle must leave every one of these blobs byte-identical.
        EXPECT_EQ(Stored("Body").toByteArray(), bytes) << bytes.left(30).toStdString();
        delete edit;
    }
}

TEST_F(DBRichEditTest, PreviewAndFactory)
{
    TdaDBRichEdit preview;
    // A preview shows the field's text but does not count as loaded, unlike the bound control.
    preview.LoadFieldPreview(Query->FieldByName(QStringLiteral("Body")));
    EXPECT_EQ(preview.toPlainText(), QStringLiteral("stored text"));
    EXPECT_FALSE(preview.FieldLoaded());

    // The control is created through the registry by class name, and its default properties are
    // checked on that instance.
    RegisterDBRichEdit();
    std::unique_ptr<QWidget> made(CreateRegisteredControl(QStringLiteral("TdaDBRichEdit"), nullptr));
    auto* edit = dynamic_cast<TdaDBRichEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->AutoDisplay());
    EXPECT_EQ(edit->OleOptions(), unsigned(reoAdjustPopupMenu));
    EXPECT_EQ(edit->LeftTextMargin(), 3);
    // Passing a null creator for the name after the checks.
    RegisterControlClass(QStringLiteral("TdaDBRichEdit"), nullptr);
}

}  // namespace

TEST_F(DBRichEditTest, ReplaceAllEditsTheRecordAndIsWrittenBack)
{
    auto* edit = Bound("Body");
    Form.Show();
    Paint(edit);
    FocusTo(edit);
    edit->moveCursor(QTextCursor::Start);
    // With the caret at the start, Replace All runs over the whole document.
    edit->ExecuteReplaceDialog();
    TdaFindReplaceDialog* d = edit->ReplaceDialog();
    d->SetFindText(QStringLiteral("stored"));
    d->SetReplaceText(QStringLiteral("kept"));
    d->ReplaceAllButton->click();
    EXPECT_EQ(edit->toPlainText(), "kept text");
    // A replace made through the dialog must put the record into dsEdit like typing does.
    EXPECT_EQ(Query->State(), dsEdit);
    d->hide();
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(ReadRtf(Stored("Body").toByteArray()).PlainText(), "kept text");
    // Its popup menu is the control's own.
    ASSERT_TRUE(edit->PopupMenu());
    // UpdateItems sets which menu items show before their visibility is checked. Find is offered
    // and Insert Object is not.
    edit->PopupMenu()->UpdateItems();
    EXPECT_TRUE(edit->PopupMenu()->Item(piFind)->isVisible());
    EXPECT_FALSE(edit->PopupMenu()->Item(piInsertObject)->isVisible());
}
