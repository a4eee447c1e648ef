#include "controls/edits/DBEdit.h"
#include "platform/db/Field.h"
#include "tests/controls/EditFixture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace widgettest;

namespace {

int Beeps(const TScriptedServices& s) { return int(s.Log.count(QStringLiteral("beep"))); }

void TypeInto(TCustomEdit* edit, const QString& text) { Type(edit->EditWidget(), text); }

} // namespace

TEST_F(EditTest, PictureKeysOnTheBulletinDate)
{
    auto* edit = Bound<TdaDBEdit>("BullDate");
    QList<bool> checks;
    edit->OnCheckValue = [&](QObject*, bool passes) { checks << passes; };
    Show();
    FocusTo(edit);
    EXPECT_EQ(edit->Text(), "12/24/2025");   // the edit text while focused
    EXPECT_EQ(edit->SelLength(), 10);        // all selected on entry
    EXPECT_EQ(Query->State(), dsBrowse);

    TypeInto(edit, "1");
    EXPECT_EQ(Query->State(), dsEdit);      // the first key puts the dataset into editing
    TypeInto(edit, "2");
    EXPECT_EQ(edit->Text(), "12/");         // the picture's literal filled in
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(checks, (QList<bool>{false, false}));

    TypeInto(edit, "x");                    // wrong at the end: beep, dropped
    EXPECT_EQ(edit->Text(), "12/");
    EXPECT_EQ(Beeps(Scripted.S), 1);
    TypeInto(edit, " ");                    // the picture fills literals: no date completion
    EXPECT_EQ(edit->Text(), "12/");
    EXPECT_EQ(Beeps(Scripted.S), 2);

    TypeInto(edit, "5/2026");
    EXPECT_EQ(edit->Text(), "12/5/2026");
    EXPECT_TRUE(checks.last());

    // Esc gives back the field's value, all selected.
    Key(edit->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "12/24/2025");
    EXPECT_EQ(edit->SelLength(), 10);
    EXPECT_FALSE(edit->Modified());
}

TEST_F(EditTest, LeavingAnIncompleteDateKeepsTheFocusAndTheRow)
{
    auto* edit = Bound<TdaDBEdit>("BullDate");
    Show();
    FocusTo(edit);
    const QString before = Row();
    TypeInto(edit, "1/");
    EXPECT_EQ(edit->Text(), "1/");

    FocusTo(Other);
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_EQ(edit->Text(), "1/");
    EXPECT_EQ(edit->SelLength(), 2);
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(Beeps(Scripted.S), 1);
    EXPECT_EQ(Scripted.S.Errors, QStringList{"Invalid input value.  Use escape key to abandon changes"});
    EXPECT_THROW(Query->Post(), Exception);   // the post is refused the same way
    EXPECT_EQ(Row(), before);

    // Completed, the date goes through and is stored.
    TypeInto(edit, "1/2/49");
    FocusTo(Other);
    EXPECT_TRUE(Other->hasFocus());
    Query->Post();
    EXPECT_EQ(Stored("BullDate"), "2049-01-02");
    EXPECT_EQ(edit->Text(), "1/2/2049");   // the display text once the focus has gone
}

TEST_F(EditTest, SpaceCompletesADateWithoutPictureAndTheEpochAppliesOnWrite)
{
    auto* stamp = Bound<TdaDBEdit>("Stamp");   // a date-time field, no picture
    Show();
    FocusTo(stamp);
    TypeInto(stamp, "   ");
    EXPECT_EQ(stamp->Text(), "1/2/2026");
    TypeInto(stamp, "  ");
    EXPECT_EQ(stamp->Text(), "1/2/2026 3:");
    // Ctrl+Space types a blank.
    stamp->SetText("7/4/2026");
    stamp->SetSelStart(8);
    Key(stamp->EditWidget(), Qt::Key_Space, Qt::ControlModifier, " ");
    EXPECT_EQ(stamp->Text(), "7/4/2026 ");

    stamp->SelectAll();
    TypeInto(stamp, "1/2/50");
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Stamp"), "1950-01-02 00:00:00");
}

TEST_F(EditTest, ANumberShowsItsDisplayTextUnfocusedAndItsEditTextFocused)
{
    TField* qty = Query->FieldByName("Qty");
    qty->OnGetText = [](TField* f, QString& text, bool display) {
        if (display)
            text = f->AsString() + " pcs";
    };
    auto* edit = Bound<TdaDBEdit>("Qty");
    Show();
    Query->Refresh();
    EXPECT_EQ(edit->Text(), "7 pcs");
    EXPECT_TRUE(edit->PaintsItself());        // right-aligned: painted by the control
    FocusTo(edit);
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_FALSE(edit->PaintsItself());
    TypeInto(edit, "x");                       // not a digit: the field refuses it
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_EQ(Beeps(Scripted.S), 1);
    FocusTo(Other);
    EXPECT_EQ(edit->Text(), "7 pcs");
    // The right-aligned text is painted against the right edge.
    QImage image(edit->EditWidget()->size(), QImage::Format_RGB32);
    edit->EditWidget()->render(&image);
    int rightmost = -1, leftmost = image.width();
    const QRgb base = image.pixel(image.width() / 2, 2);
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < qGray(base) - 80) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GT(leftmost, image.width() / 2);
    EXPECT_GT(rightmost, image.width() - 12);
}

TEST_F(EditTest, MaxLengthFollowsTheDataField)
{
    auto* edit = Bound<TdaDBEdit>("Gen");
    Show();
    EXPECT_EQ(edit->MaxLength(), 50);
    edit->SetDataField("Lang");
    EXPECT_EQ(edit->MaxLength(), 10);
    edit->SetMaxLength(20);
    edit->SetDataField("Gen");
    EXPECT_EQ(edit->MaxLength(), 20);
}

TEST_F(EditTest, BadInputLeavesTheRowAsItWas)
{
    auto* gen = Bound<TdaDBEdit>("Gen");
    auto* date = Bound<TdaDBEdit>("BullDate");
    auto* stamp = Bound<TdaDBEdit>("Stamp");
    Show();
    const QString before = Row();

    // A 1 MB paste into a 50-character field stops at 50.
    FocusTo(gen);
    QGuiApplication::clipboard()->setText(QString(1 << 20, 'w'));
    Key(gen->EditWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gen->Text(), QString(50, 'w'));
    Key(gen->EditWidget(), Qt::Key_Escape);

    // A paste that fails the picture stays in the edit and is refused on exit.
    FocusTo(date);
    QGuiApplication::clipboard()->setText("12/x5/1999");
    Key(date->EditWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(date->Text(), "12/x5/1999");
    FocusTo(Other);
    EXPECT_TRUE(date->IsFocused());
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    Key(date->EditWidget(), Qt::Key_Escape);

    // "2/30/2026" in a date-time field without a picture: the field refuses it on exit.
    FocusTo(stamp);
    TypeInto(stamp, "2/30/2026");
    FocusTo(Other);
    EXPECT_TRUE(stamp->IsFocused());
    ASSERT_EQ(Scripted.S.Errors.size(), 2);
    EXPECT_TRUE(stamp->Modified());
    Key(stamp->EditWidget(), Qt::Key_Escape);

    // A text longer than its field (the limit raised by hand) is refused, naming the field.
    gen->SetMaxLength(100);
    FocusTo(gen);
    TypeInto(gen, QString(60, 'z'));
    FocusTo(Other);
    EXPECT_TRUE(gen->IsFocused());
    ASSERT_EQ(Scripted.S.Errors.size(), 3);
    EXPECT_TRUE(Scripted.S.Errors.last().contains("Gen")) << Scripted.S.Errors.last().toStdString();
    Key(gen->EditWidget(), Qt::Key_Escape);
    FocusTo(Other);

    if (Query->State() == dsEdit)
        Query->Post();
    EXPECT_EQ(Row(), before);
}

TEST_F(EditTest, UnboundEdits)
{
    auto& form = ShownForm();
    auto* edit = form.Add(new TdaDBEdit);
    edit->PictureObject()->SetPictureMask("###");
    Show();
    EXPECT_FALSE(edit->WindowReadOnly());   // writable once loaded
    FocusTo(edit);
    TypeInto(edit, "12");
    EXPECT_TRUE(edit->Modified());
    // An unbound edit may be allowed to leave with a text that fails its picture.
    edit->PictureObject()->SetAllowInvalidExit(true);
    FocusTo(Other);
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_EQ(Beeps(Scripted.S), 0);
    // Esc gives back the text it had when the focus came.
    FocusTo(edit);
    TypeInto(edit, "3");
    Key(edit->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "12");
    // Not allowed: the focus stays.
    edit->PictureObject()->SetAllowInvalidExit(false);
    edit->SetText("1");
    FocusTo(Other);
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_TRUE(edit->InvalidExit());
    EXPECT_EQ(Beeps(Scripted.S), 1);
    // ReadOnly refuses typing and pasting.
    edit->SetReadOnly(true);
    TypeInto(edit, "9");
    EXPECT_EQ(edit->Text(), "1");
}

TEST_F(EditTest, ThePlatformEditHasNoPicture)
{
    auto* edit = Bound<TDBEdit>("BullDate");
    Show();
    FocusTo(edit);
    EXPECT_FALSE(edit->UsesPictureMask());
    edit->SelectAll();
    TypeInto(edit, "1/2/26");
    EXPECT_EQ(edit->Text(), "1/2/26");
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("BullDate"), "2026-01-02");
}
