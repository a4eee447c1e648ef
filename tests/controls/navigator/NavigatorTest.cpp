// The record navigator on real datasets: buttons found by object name, clicked with the
// mouse, dialogs answered by scripted services, the repeat timer's slot called directly.
#include "controls/LocateDialog.h"
#include "controls/navigator/DBNavigator.h"
#include "data/DaDataSource.h"
#include "data/Intl.h"
#include "tests/data/DaFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The fixture shows a 500x100 form holding a navigator named "Nav" that is bound to the Items
// query ordered by Id. It processes events first so the buttons are laid out. Buttons are then
// found by the names "Nav" plus their short names.
class NavigatorTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        // This table stays empty for the test that needs an empty dataset.
        Exec("CREATE TABLE Empty (Id INTEGER PRIMARY KEY, Name VARCHAR(20))");
        Items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"), true);
        Items->Open();
        Source.SetDataSet(Items.get());
        Form.resize(500, 100);
        Nav = new TdaDBNavigator(&Form);
        Nav->setObjectName(QStringLiteral("Nav"));
        Nav->SetDataSource(&Source);
        Form.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The navigator is deleted before the source is unbound and the query is freed.
        delete Nav;
        Source.SetDataSet(nullptr);
        Items.reset();
        DaTest::TearDown();
    }
    // A missing button adds a failure naming it and returns null.
    TdaNavButton* Button(const char* shortName)
    {
        auto* b = Form.findChild<TdaNavButton*>(QStringLiteral("Nav") + QLatin1String(shortName));
        EXPECT_NE(b, nullptr) << shortName;
        return b;
    }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at = QPoint(5, 5))
    {
        // The held buttons are reported as Qt reports them after the event: left is held for press
        // and move, and nothing is held for release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The global position is derived from the widget, so the local and global points agree.
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void ClickOn(QWidget* w)
    {
        Mouse(w, QEvent::MouseButtonPress);
        Mouse(w, QEvent::MouseButtonRelease);
    }
    int Id() { return Items->FieldByName(QStringLiteral("Id"))->AsInteger(); }

    QWidget Form;
    TdaDataSource Source;
    std::unique_ptr<TdaQuery> Items;
    TdaDBNavigator* Nav = nullptr;
};

// The default navigator has fourteen 25-pixel buttons in one row, 350x25, each with its index in
// that order. The image index is -1, and the stored image index is twice the style number.
TEST_F(NavigatorTest, ShownNavigatorHasTheFourteenButtonsInARow)
{
    ASSERT_EQ(Nav->Buttons()->GetCount(), 14);
    EXPECT_EQ(Nav->size(), QSize(350, 25));
    const char* order[] = {"First", "PriorPage", "Prior", "Next", "NextPage", "Last", "Insert", "Delete", "Edit",
                           "Post", "Cancel", "Refresh", "SaveBookmark", "RestoreBookmark"};
    for (int i = 0; i < 14; ++i) {
        TdaNavButton* b = Nav->Buttons()->GetButton(i);
        EXPECT_EQ(b->objectName(), QStringLiteral("Nav") + QLatin1String(order[i]));
        EXPECT_EQ(b->geometry(), QRect(25 * i, 0, 25, 25)) << i;
        EXPECT_EQ(b->GetIndex(), i);
        EXPECT_EQ(b->GetImageIndex(), -1);   // the default glyphs
        EXPECT_EQ(b->StoredImageIndex(), 2 * int(b->Style()));
    }
    EXPECT_EQ(Nav->GetNavButtonStyles(), NavigationStyles);
    // Button 14 is one past the last place and visible index -1 is below the first; both throw.
    EXPECT_THROW(Nav->Buttons()->GetButton(14), EInvalidOperation);
    EXPECT_THROW(Nav->Buttons()->GetVisibleButton(-1), EInvalidOperation);
}

TEST_F(NavigatorTest, ButtonsMoveTheQueryAndPostAndCancelEdits)
{
    ClickOn(Button("Next"));
    EXPECT_EQ(Id(), 2);
    ClickOn(Button("Last"));
    EXPECT_EQ(Id(), 8);
    // From Id 8, ten back passes the start, so the move stops at the first record. First is then
    // off because of Bof, and Last stays on.
    ClickOn(Button("PriorPage"));   // 10 back: the first record
    EXPECT_EQ(Id(), 1);
    EXPECT_FALSE(Button("First")->isEnabled());
    EXPECT_TRUE(Button("Last")->isEnabled());

    ClickOn(Button("Edit"));
    EXPECT_EQ(Items->State(), dsEdit);
    EXPECT_FALSE(Button("Edit")->isEnabled());
    EXPECT_TRUE(Button("Post")->isEnabled());
    Items->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("apricot"));
    ClickOn(Button("Post"));
    EXPECT_EQ(Items->State(), dsBrowse);
    EXPECT_TRUE(Rows(QStringLiteral("Items")).first().startsWith(QStringLiteral("1|apricot|")));

    ClickOn(Button("Edit"));
    Items->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("avocado"));
    // Cancel drops "avocado", and both the field and the table keep "apricot".
    ClickOn(Button("Cancel"));
    EXPECT_EQ(NameOf(Items.get()), QStringLiteral("apricot"));
    EXPECT_TRUE(Rows(QStringLiteral("Items")).first().startsWith(QStringLiteral("1|apricot|")));

    // Insert appends: the new record goes to the end.
    ClickOn(Button("Insert"));
    EXPECT_EQ(Items->State(), dsInsert);
    Items->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("fig"));
    ClickOn(Button("Post"));
    EXPECT_TRUE(Rows(QStringLiteral("Items")).last().contains(QStringLiteral("|fig|")));
    ClickOn(Button("Last"));
    EXPECT_EQ(NameOf(Items.get()), QStringLiteral("fig"));
}

TEST_F(NavigatorTest, PageButtonsMoveByTheAbsoluteDistance)
{
    // Page buttons use the size of MoveBy, so -3 moves three: from Id 1 to 4 and back.
    Nav->SetMoveBy(-3);
    ClickOn(Button("NextPage"));
    EXPECT_EQ(Id(), 4);
    ClickOn(Button("PriorPage"));
    EXPECT_EQ(Id(), 1);
}

TEST_F(NavigatorTest, EmptyTableDisablesMovingAndDeleteDoesNothing)
{
    // On the empty table the moving buttons and Delete are off, while Insert, Refresh, Edit and
    // Save bookmark are on. Clicking the disabled Delete logs nothing and leaves the table in
    // browse.
    auto empty = Table(QStringLiteral("Empty"));
    empty->Open();
    Source.SetDataSet(empty.get());
    for (const char* name : {"First", "Prior", "PriorPage", "Next", "Last", "NextPage", "Delete"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    for (const char* name : {"Insert", "Refresh", "Edit", "SaveBookmark"})
        EXPECT_TRUE(Button(name)->isEnabled()) << name;
    ClickOn(Button("Delete"));
    EXPECT_TRUE(Scripted.S.Log.isEmpty());
    EXPECT_EQ(empty->State(), dsBrowse);
    // Items is bound again so the TearDown order still holds.
    Source.SetDataSet(Items.get());
}

TEST_F(NavigatorTest, DeleteAsksWithConfirmDeleteAndNotWithout)
{
    // Cancel to the confirmation keeps all eight rows and the current record. Ok deletes one row.
    Scripted.S.DialogAnswers = {mrCancel};
    ClickOn(Button("Delete"));
    EXPECT_EQ(Scripted.S.Messages, QStringList{QStringLiteral("Delete record?")});
    EXPECT_EQ(Rows(QStringLiteral("Items")).size(), 8);
    EXPECT_EQ(Id(), 1);

    Scripted.S.DialogAnswers = {mrOk};
    ClickOn(Button("Delete"));
    EXPECT_EQ(Rows(QStringLiteral("Items")).size(), 7);

    Scripted.S.Messages.clear();
    // Clearing the options removes the confirmation, so Delete acts without a message.
    Nav->SetOptions({});
    ClickOn(Button("Delete"));
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("Items")).size(), 6);
}

TEST_F(NavigatorTest, RestoreBookmarkFollowsSaveEditAndReopen)
{
    TdaNavButton* restore = Button("RestoreBookmark");
    EXPECT_FALSE(restore->isEnabled());
    ClickOn(Button("Next"));
    // The bookmark is saved at Id 2, and restoring it from the last record comes back to 2.
    ClickOn(Button("SaveBookmark"));
    EXPECT_TRUE(restore->isEnabled());
    ClickOn(Button("Last"));
    ClickOn(restore);
    EXPECT_EQ(Id(), 2);

    // An editing change leaves the button as it is.
    restore->SetEnabled(false);
    Items->Edit();
    EXPECT_FALSE(restore->isEnabled());
    Items->Cancel();   // a data change re-evaluates it
    EXPECT_TRUE(restore->isEnabled());

    // Closing forgets the dataset's bookmarks: still disabled after reopening.
    Items->Close();
    // Closing the dataset removes its bookmark, so after reopening Restore bookmark is off again.
    EXPECT_EQ(Nav->BookmarkCount(), 0);
    Items->Open();
    EXPECT_FALSE(restore->isEnabled());
}

TEST_F(NavigatorTest, OneBookmarkPerDatasetAndGoneWithTheDataset)
{
    auto other = Table(QStringLiteral("Items"));
    other->Open();
    // Asking twice for the same dataset keeps one entry, and another dataset adds a second.
    // Freeing a dataset removes its entry, and a null dataset gives an empty result.
    Nav->FindBookmark(Items.get(), true);
    Nav->FindBookmark(Items.get(), true);
    Nav->FindBookmark(other.get(), true);
    EXPECT_EQ(Nav->BookmarkCount(), 2);
    other.reset();
    EXPECT_EQ(Nav->BookmarkCount(), 1);
    EXPECT_TRUE(Nav->FindBookmark(nullptr, true).isEmpty());
}

TEST_F(NavigatorTest, UpdateStateHandlerWinsWhenItChangesEnabled)
{
    TdaNavButton* next = Button("Next");
    // A handler that disables the button overrides the rule. OnRowChanged still runs once for each
    // row move.
    next->OnUpdateState = [](TdaDBNavigator*, TdaNavButton* b, TdaUpdateCause) { b->SetEnabled(false); };
    int rowChanges = 0;
    next->OnRowChanged = [&](TdaNavButton*) { ++rowChanges; };
    Items->Next();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(rowChanges, 1);
    // A handler that changes nothing leaves the built-in rule in force.
    next->OnUpdateState = nullptr;
    Items->Next();
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(NavigatorTest, HoldingNextRepeatsAfterTheDelayThenEveryInterval)
{
    TdaNavButton* next = Button("Next");
    // The press creates a repeat timer with a first delay of 500 ms and does not move yet. Each
    // tick moves one row, and after the first tick the interval is 100 ms.
    Mouse(next, QEvent::MouseButtonPress);
    ASSERT_NE(next->RepeatTimerObject(), nullptr);
    EXPECT_EQ(next->RepeatTimerObject()->interval(), 500);
    EXPECT_EQ(Id(), 1);   // nothing before the first tick
    // The tick slot is called directly instead of waiting for the timer.
    next->RepeatTimer();
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(next->RepeatTimerObject()->interval(), 100);
    next->RepeatTimer();
    next->RepeatTimer();
    EXPECT_EQ(Id(), 4);
    // The release adds one more move as a click and removes the timer.
    Mouse(next, QEvent::MouseButtonRelease);   // one more on release
    EXPECT_EQ(Id(), 5);
    EXPECT_EQ(next->RepeatTimerObject(), nullptr);

    // Leaving with the button held stops; coming back starts again.
    Mouse(next, QEvent::MouseButtonPress);
    // x 60 lies outside the 25-pixel button, so the repeat stops; moving back starts it again with
    // the 500 ms delay.
    Mouse(next, QEvent::MouseMove, QPoint(60, 5));
    EXPECT_EQ(next->RepeatTimerObject(), nullptr);
    Mouse(next, QEvent::MouseMove, QPoint(5, 5));
    ASSERT_NE(next->RepeatTimerObject(), nullptr);
    EXPECT_EQ(next->RepeatTimerObject()->interval(), 500);
    Mouse(next, QEvent::MouseMove, QPoint(60, 5));
    Mouse(next, QEvent::MouseButtonRelease, QPoint(60, 5));   // released outside: no click
    EXPECT_EQ(Id(), 5);

    // Other styles do not repeat.
    Mouse(Button("Edit"), QEvent::MouseButtonPress);
    EXPECT_EQ(Button("Edit")->RepeatTimerObject(), nullptr);
    Mouse(Button("Edit"), QEvent::MouseButtonRelease);
}

TEST_F(NavigatorTest, AnErrorInAClickStopsTheRepeat)
{
    TdaNavButton* next = Button("Next");
    // Changing Id to 2 makes the record clash with the next row, so the tick that posts it throws.
    // The timer is then gone as well, and the edit is cancelled before the release.
    Mouse(next, QEvent::MouseButtonPress);
    Items->Edit();
    Items->FieldByName(QStringLiteral("Id"))->SetAsInteger(2);
    // Next posts the edit, which the table refuses (a duplicate key).
    EXPECT_THROW(next->RepeatTimer(), EDatabaseError);
    EXPECT_EQ(next->RepeatTimerObject(), nullptr);
    Items->Cancel();
    Mouse(next, QEvent::MouseButtonRelease);
}

TEST_F(NavigatorTest, PageHintsFollowMoveBy)
{
    // The page hints carry the current MoveBy. The tooltip shows the hint only while ShowHint is
    // on.
    Nav->SetShowHint(true);
    EXPECT_EQ(Button("NextPage")->Hint(), QStringLiteral("Move forward 10 records"));
    Nav->SetMoveBy(5);
    EXPECT_EQ(Button("NextPage")->Hint(), QStringLiteral("Move forward 5 records"));
    EXPECT_EQ(Button("PriorPage")->Hint(), QStringLiteral("Move backward 5 records"));
    Nav->SetMoveBy(20);
    EXPECT_EQ(Button("NextPage")->Hint(), QStringLiteral("Move forward 20 records"));
    EXPECT_EQ(Button("NextPage")->toolTip(), QStringLiteral("Move forward 20 records"));
    Nav->SetShowHint(false);
    EXPECT_TRUE(Button("NextPage")->toolTip().isEmpty());
}

TEST_F(NavigatorTest, DataSourceErrors)
{
    // A navigator without a data source is disabled. Asking it for the dataset with the flag true
    // throws with the message below.
    TdaDBNavigator bare(&Form);
    EXPECT_FALSE(bare.isEnabled());
    // The buttons are created explicitly, since button 0 is clicked later.
    bare.EnsureDefaultButtons();
    try {
        bare.GetDataSet(true);
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error, DataSource not assigned"));
    }
    TdaDataSource noData;
    bare.SetDataSource(&noData);
    // For a source without a dataset, GetDataSet(false) returns null instead of throwing, while a
    // click throws.
    EXPECT_EQ(bare.GetDataSet(false), nullptr);
    try {
        bare.Buttons()->GetButton(0)->Click();
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error, DataSource has no DataSet assigned"));
    }
    for (TdaNavButton* b : bare.ButtonList())
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(NavigatorTest, StylesShowHideAndIndex)
{
    // StandardNavStyles shows 10 of the 14 buttons, 250 pixels wide. Prior moves to x 25 because
    // PriorPage, before it, is hidden. The style set still includes the hidden buttons.
    Nav->SetNavButtonStyles(StandardNavStyles);
    EXPECT_EQ(Nav->Buttons()->GetVisibleCount(), 10);
    EXPECT_TRUE(Button("PriorPage")->isHidden());
    EXPECT_EQ(Nav->ButtonsWidth(), 250);
    EXPECT_EQ(Button("Prior")->pos(), QPoint(25, 0));
    EXPECT_EQ(Nav->GetNavButtonStyles(), NavigationStyles);   // hidden buttons count too

    // A style without a button is added at its position.
    Nav->SetNavButtonStyles(StandardNavStyles | TdaNavButtonStyles{nbsLocateDialog});
    // The added Locate dialog button takes index 14, the last place. SetIndex(0) moves it first
    // and pushes First to x 25.
    TdaNavButton* locate = Button("LocateDialog");
    EXPECT_EQ(locate->GetIndex(), 14);   // the style's number, clamped to the last place
    locate->SetIndex(0);
    EXPECT_EQ(Nav->Buttons()->GetButton(0), locate);
    EXPECT_EQ(locate->pos(), QPoint(0, 0));
    EXPECT_EQ(Button("First")->pos(), QPoint(25, 0));

    // Renaming the navigator renames its buttons to the new base plus the style.
    Nav->SetName(QStringLiteral("Tabnav"));
    EXPECT_EQ(locate->objectName(), QStringLiteral("TabnavLocateDialog"));
}

TEST_F(NavigatorTest, DialogButtonsFindOrCreateTheirDialog)
{
    // The second button of the same style gets the suffix 1 in its name.
    TdaNavButton* a = Nav->Buttons()->AddButton(nbsLocateDialog);
    TdaNavButton* b = Nav->Buttons()->AddButton(nbsLocateDialog);
    EXPECT_EQ(b->objectName(), QStringLiteral("NavLocateDialog1"));
    EXPECT_TRUE(a->isEnabled());
    TdaCustomDialog* created = nullptr;
    a->OnAfterCreateDialog = [&](TdaCustomDialog* d) { created = d; };
    // GetDialog creates a TdaLocateDialog owned by the navigator, runs OnAfterCreateDialog with it
    // and sets Items as its primary dataset.
    TdaCustomDialog* first = a->GetDialog(Items.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(created, first);
    EXPECT_EQ(first->parent(), Nav);
    EXPECT_EQ(QLatin1String(first->metaObject()->className()), QLatin1String("TdaLocateDialog"));
    EXPECT_EQ(first->GetPrimaryDataSet(), Items.get());
    // The second button of the style shares it.
    EXPECT_EQ(b->GetDialog(Items.get()), first);
    // A dialog removed elsewhere is let go.
    delete first;
    // Deleting the dialog clears the button's pointer and leaves the button enabled.
    EXPECT_EQ(a->Dialog(), nullptr);
    EXPECT_TRUE(a->isEnabled());

    // Setting a dialog gives the button its style.
    TdaLocateDialog own(Nav);
    // A custom button takes the style of the dialog it is given.
    TdaNavButton* c = Nav->Buttons()->AddButton(nbsCustom);
    c->SetDialog(&own);
    EXPECT_EQ(c->Style(), nbsLocateDialog);
}

TEST_F(NavigatorTest, AutosizeButtonsAndVerticalLayout)
{
    // Autosizing over 352 pixels gives 26, 26 and then twelve of 25, so the last button ends
    // exactly at 352.
    Nav->SetAutosizeStyle(asSizeNavButtons);
    Nav->resize(352, 25);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Nav->Buttons()->GetButton(i)->width(), i < 2 ? 26 : 25) << i;
    EXPECT_EQ(Nav->Buttons()->GetButton(13)->geometry().right() + 1, 352);

    Nav->SetAutosizeStyle(asNone);
    // Sizes are set back to 25x25 by hand, so the vertical positions below use equal buttons.
    for (int i = 0; i < 14; ++i)
        Nav->Buttons()->GetButton(i)->resize(25, 25);
    Nav->SetLayout(nlVertical);
    Nav->resize(60, 400);
    // Breaking at the fifth button gives columns of four and ten. Index 3 sits at y 75, index 4 at
    // the top of x 25, and index 13 at 9 × 25 = 225.
    Nav->Buttons()->GetButton(4)->SetLineBreak(true);
    EXPECT_EQ(Nav->Buttons()->GetButton(3)->pos(), QPoint(0, 75));
    EXPECT_EQ(Nav->Buttons()->GetButton(4)->pos(), QPoint(25, 0));
    EXPECT_EQ(Nav->Buttons()->GetButton(13)->pos(), QPoint(25, 225));
}

TEST_F(NavigatorTest, OnlyButtonsJoinANavigator)
{
    // The navigator refuses a plain widget as a child.
    EXPECT_THROW(Nav->ControlListChanged(new QWidget(&Form), true), EInvalidOperation);
    TdaNavButton loose;
    QWidget other;
    // A loose button refuses any parent that is not a navigator. Asking it for its buttons with no
    // parent aborts, and each case shows the message checked.
    EXPECT_THROW(loose.SetParent(&other), EAbort);
    EXPECT_EQ(Scripted.S.Messages.last(), QStringLiteral("Parent of TdaNavButton must be TdaDBNavigator"));
    EXPECT_THROW(loose.GetButtons(), EAbort);
    EXPECT_EQ(Scripted.S.Errors.last(), QStringLiteral("Parent propety of TdaNavButton not defined"));
    // Parenting the button to the navigator appends it at place 14, and unparenting removes it.
    loose.SetParent(Nav);
    EXPECT_EQ(Nav->Buttons()->GetCount(), 15);
    EXPECT_EQ(loose.GetIndex(), 14);
    loose.SetParent(nullptr);
    EXPECT_EQ(Nav->Buttons()->GetCount(), 14);
}

TEST_F(NavigatorTest, InALayoutASqueezeDoesNotLast)
{
    // A layout may squeeze the navigator for a moment (a page laid out at its first, small
    // size): the buttons then wrap. Laid out again, it asks for its buttons in one row.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* nav = new TdaDBNavigator(&window);
    nav->SetNavButtonStyles(StandardNavStyles);
    layout->addWidget(nav, 0, Qt::AlignLeft);
    layout->addStretch(1);
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(nav->Buttons()->GetVisibleCount(), 10);
    // 10 visible buttons × 25 = 250 pixels wide.
    EXPECT_EQ(nav->size(), QSize(250, 25));
    // 96 holds three 25-pixel buttons, since a fourth would end at 100. Visible button 4 is
    // therefore second in row two, at 25, 25.
    nav->resize(96, 10);
    EXPECT_EQ(nav->Buttons()->GetVisibleButton(4)->pos(), QPoint(25, 25));   // wrapped
    // Laid out again, the navigator asks for 250x25 and gets it, and all ten buttons return to one
    // row.
    layout->invalidate();
    layout->activate();
    EXPECT_EQ(nav->sizeHint(), QSize(250, 25));
    EXPECT_EQ(nav->size(), QSize(250, 25));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(nav->Buttons()->GetVisibleButton(i)->pos(), QPoint(25 * i, 0)) << i;
}

} // namespace
