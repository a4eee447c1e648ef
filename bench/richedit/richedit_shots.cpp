// Renders the rich-text control to PNG: formatted text (fonts, colours, bullets, indents, tab
// stops) loaded from rich text, and a record's rich field bound with AutoDisplay off, which
// shows its "(label)" until asked; richedit_shots <folder>.
#include "controls/richedit/DBRichEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The same rich text fills both pictures: it is loaded straight into the unbound control, and it
// is stored as the Body of the single Notes row. Colour index 0 is the default, so \cf1 to \cf3
// pick the three listed colours. Tab stops and indents are in twips, 1440 to the inch, so \tx2160
// is a stop at an inch and a half, and \li1440\fi-360 starts the first line at 1080 twips and the
// rest at 1440.
const char* const kFormatted =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}"
    "{\\colortbl;\\red192\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}"
    "\\pard\\qc\\sa120\\f1\\fs32\\b Site notes for example.org\\b0\\par "
    "\\pard\\sa60\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\ul underlined\\ulnone , \\strike struck\\strike0 , "
    "\\cf1 red\\cf0 , \\cf2 navy\\cf0  and \\cf3\\fs28 large green\\cf0\\fs20  text.\\par "
    "\\pard\\tx2160\\tx4320\\f2\\fs20 Page\\tab Keywords\\tab Checked\\par "
    "index.html\\tab 12\\tab yes\\par "
    "about.html\\tab 7\\tab no\\par "
    "\\pard\\f0{\\*\\pn\\pnlvlblt}\\fi-720\\li720 First bullet: check the META description\\par "
    "Second bullet: refresh the keywords\\par "
    "\\pard\\li1440\\ri720\\fi-360\\sb120 An indented paragraph with a hanging first line: it starts at three "
    "quarters of an inch, and every following line at one inch, with half an inch kept free on the right.\\par "
    "\\pard\\qr\\i Right-aligned closing line\\i0\\par}";

// Spins the event loop a fixed five times so that show, resize and layout events queued by the
// caller are handled and the widget is painted at its final size before it is grabbed. The path
// goes to stdout so a caller can collect the files written.
void Save(QWidget& window, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The first argument is the output folder, and the current directory is used when none is
    // given; each file name is joined to it with a slash.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The temporary directory lives until main returns and is removed with it, so anything written
    // under the program home during the run goes there.
    ProgramHome::SetPath(home.path());

    // Formatted text in an unbound control.
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Rich text"));
        // The layout is parented to the window, and the edit is added to it, so the
        // stack-allocated window owns both and deletes them when the block ends.
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TdaDBRichEdit;
        edit->setObjectName(QStringLiteral("daDBRichEdit1"));
        layout->addWidget(edit);
        // The text is loaded before show, so the first paint already has the formatted content.
        edit->SetRichText(QByteArray(kFormatted));
        window.resize(560, 380);
        window.show();
        Save(window, out + QStringLiteral("/richedit_formatted.png"));
    }

    // A record's rich field with AutoDisplay off, beside one that is loaded.
    TDatabase::SetAliasPath(QStringLiteral("shotsdb"), home.filePath(QStringLiteral("shots.db")));
    // The session and database names given here are the ones the query names below; the alias
    // points at shots.db inside the temporary home.
    TSession session;
    session.SetSessionName(QStringLiteral("ShotsSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shotsdb"));
    db.SetDatabaseName(QStringLiteral("shotsdb"));
    db.SetSessionName(QStringLiteral("ShotsSession"));
    db.SetLoginPrompt(false);
    db.Open();
    // Body is a BLOB, so the rich text bytes are stored as bound.
    db.Connection().Exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body BLOB)"));
    {
        // The statement lives only in this block, so it is destroyed before the query opens the
        // same table.
        TSqlStatement st(db.Connection().Handle(), QStringLiteral("INSERT INTO Notes VALUES (1, ?)"));
        // Parameter index 1 is the statement's only placeholder; SQLite numbers them from one.
        st.Bind(1, QByteArray(kFormatted));
        st.Step();
    }
    TdaQuery query;
    query.SetDatabaseName(QStringLiteral("shotsdb"));
    query.SetSessionName(QStringLiteral("ShotsSession"));
    query.SetSQLText(QStringLiteral("Select * from Notes"));
    query.SetRequestLive(true);
    query.ControlType().Add(QStringLiteral("Body;RichEdit"));
    query.Open();
    // The label is set after Open, once FieldByName can find the field.
    query.FieldByName(QStringLiteral("Body"))->SetDisplayLabel(QStringLiteral("Page notes"));
    TdaDataSource source;
    // Both bound controls below use this one source, so they show the same row.
    source.SetDataSet(&query);
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Bound rich text"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("AutoDisplay off (Enter or a double click loads it):")));
        auto* deferred = new TdaDBRichEdit;
        deferred->setObjectName(QStringLiteral("daDBRichEdit1"));
        deferred->SetDataSource(&source);
        deferred->SetDataField(QStringLiteral("Body"));
        deferred->SetAutoDisplay(false);
        deferred->DataLink()->Reset();
        // The height cap keeps the deferred control short, leaving the rest of the window to the
        // loaded one under it.
        deferred->setMaximumHeight(70);
        layout->addWidget(deferred);
        layout->addWidget(new QLabel(QStringLiteral("AutoDisplay on:")));
        auto* loaded = new TdaDBRichEdit;
        loaded->setObjectName(QStringLiteral("daDBRichEdit2"));
        loaded->SetDataSource(&source);
        loaded->SetDataField(QStringLiteral("Body"));
        layout->addWidget(loaded);
        window.resize(560, 420);
        window.show();
        Save(window, out + QStringLiteral("/richedit_bound.png"));
    }
    // Teardown runs in reverse order: the query is closed before its database, and then the alias
    // is cleared.
    query.Close();
    db.Close();
    TDatabase::SetAliasPath(QStringLiteral("shotsdb"), QString());
    return 0;
}
