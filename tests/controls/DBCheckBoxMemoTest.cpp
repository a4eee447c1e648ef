/*
 * Tests the data-aware check box, memo and image controls on the EditTest fixture. Each test binds
 * a control to a field with Bound, shows the form, and drives the control by clicks, keys or
 * record moves. It then checks the control's state, the dataset's state, and what SQLite holds,
 * read through Stored or a direct statement. The check boxes start from the fixture's row, where
 * Flag is 1 and Other is NULL.
 */
#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBImage.h"
#include "controls/edits/DBMemo.h"
#include "platform/db/Field.h"
#include "tests/controls/EditFixture.h"

#include <QBuffer>
#include <QImage>

using namespace widgettest;

TEST_F(EditTest, CheckBoxWritesTrueAndFalseAndShowsNullPartiallyChecked)
{
    auto* flag = Bound<TDBCheckBox>("Flag");
    auto* other = Bound<TDBCheckBox>("Other");
    Show();
    EXPECT_EQ(flag->checkState(), Qt::Checked);
    // Other is NULL in the fixture's row, and a null shows as partially checked.
    EXPECT_EQ(other->checkState(), Qt::PartiallyChecked);   // null

    // Flag starts stored as 1, so the first click unchecks it and also puts the dataset into
    // editing.
    flag->click();
    EXPECT_EQ(Query->State(), dsEdit);
    EXPECT_EQ(flag->checkState(), Qt::Unchecked);
    Query->Post();
    // A boolean field is stored as 0 or 1.
    EXPECT_EQ(Stored("Flag"), "0");
    flag->click();
    Query->Post();
    EXPECT_EQ(Stored("Flag"), "1");

    // A click on a null box checks it.
    other->click();
    Query->Post();
    EXPECT_EQ(Stored("Other"), "1");
    // Once the null box has been clicked, it no longer cycles through a third state.
    EXPECT_FALSE(other->isTristate());

    // Read-only: the box does not change.
    flag->SetReadOnly(true);
    // After the last Post the dataset is browsing, and a click on the read-only box neither
    // changes it nor starts an edit.
    flag->click();
    EXPECT_EQ(flag->checkState(), Qt::Checked);
    EXPECT_EQ(Query->State(), dsBrowse);
}

TEST_F(EditTest, CheckBoxOnATextFieldUsesItsValues)
{
    auto* box = Bound<TDBCheckBox>("Lang");
    // The checked side takes a list split at ';'. Lang starts as 'en', so the box shows checked,
    // and checking it again writes "en", the list's first value.
    box->SetValueChecked("en;english");
    box->SetValueUnchecked("fr");
    Show();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "fr");
    box->click();
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "en");
    // The row is changed behind the dataset, and Refresh rereads it; 'de' is in neither list, so
    // the box shows partially checked.
    Exec("UPDATE Opts SET Lang = 'de'");
    Query->Refresh();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
}

TEST_F(EditTest, MemoEditsItsFieldAsAWhole)
{
    auto* memo = Bound<TDBMemo>("Notes");
    Show();
    EXPECT_EQ(memo->Text(), "first line");
    FocusTo(memo);
    // The caret goes to the end, so Return adds a new line after the text instead of splitting it.
    memo->SetSelStart(int(memo->Text().size()));
    Key(memo->EditWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    Type(memo->EditWidget(), "second");
    EXPECT_EQ(Query->State(), dsEdit);
    // Moving the focus away hands the memo's text to the field, and Post then stores it with '\n'
    // between the lines.
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Notes"), "first line\nsecond");
    EXPECT_EQ(memo->Lines(), (QStringList{"first line", "second"}));

    // Esc gives the field's value back.
    FocusTo(memo);
    Type(memo->EditWidget(), "x");
    // Escape drops the typed "x" and shows the field's value again.
    Key(memo->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(memo->Text(), "first line\nsecond");
}

// A graphic field's picture shows in the image control; bytes that are no picture and a
// null show nothing, and showing them writes nothing.
TEST_F(EditTest, ImageShowsThePictureAndNothingForOtherBytes)
{
    // A 12 by 7 red picture is encoded as PNG into memory, so the first row holds real picture
    // bytes.
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Exec("CREATE TABLE Pics (Id INTEGER PRIMARY KEY, Pic GRAPHIC)");
    // The three rows hold the PNG as a hex blob literal, six bytes that are not a picture, and
    // NULL, in Id order.
    Db->Connection().Exec(QStringLiteral("INSERT INTO Pics VALUES (1, X'%1'), (2, X'00ff00ff0102'), (3, NULL)")
                              .arg(QString::fromLatin1(png.toHex())));
    // The query is reopened over Pics, so the fixture's data source and the control bound next see
    // the new table.
    Query->Close();
    Query->SetSQLText(QStringLiteral("Select * from Pics"));
    Query->Open();
    auto* image = Bound<TDBImage>("Pic");
    Show();
    struct Case {
        bool shown;
        QSize size;
    } cases[] = {{true, QSize(12, 7)}, {false, QSize(0, 0)}, {false, QSize(0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Query->RecNo());
        EXPECT_EQ(image->HasPicture(), c.shown);
        EXPECT_EQ(image->pixmap().size(), c.size);
        // Showing a row must not start an edit.
        EXPECT_EQ(Query->State(), dsBrowse);
        Query->Next();
    }
    // SQLite's hex() gives uppercase digits and an empty text for NULL, which the expected list
    // matches.
    TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT hex(Pic) FROM Pics ORDER BY Id"));
    QStringList stored;
    while (st.Step())
        stored << st.Column(0).toString();
    // The blobs are unchanged, so displaying them wrote nothing back.
    EXPECT_EQ(stored, (QStringList{QString::fromLatin1(png.toHex().toUpper()), "00FF00FF0102", ""}));
}
