// The record-view dialog's rules without a window: the two layouts the program uses (golden
// values at 96 pixels per inch with characters 7 wide and lines 13 high), the control
// choice, the close query and what closing does.
#include "controls/recordview/RecordViewClose.h"
#include "controls/recordview/RecordViewControlChoice.h"
#include "controls/recordview/RecordViewLayout.h"
#include "platform/Services.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

namespace {

TRvLayoutField Edit(int labelChars, int displayWidth)
{
    TRvLayoutField f;
    f.LabelWidth = f.LabelTextWidth = 7 * labelChars;
    f.DisplayWidth = displayWidth;
    f.Shape = TRvShape::SingleLine;
    f.OwnSize = QSize(100, 21);
    return f;
}

TRvLayoutInput Base()
{
    TRvLayoutInput in;
    in.Metrics = TSystemMetrics::Classic(96);   // work area 1024 x 768
    in.OKWidth = in.CancelWidth = 77;
    in.UserPanelHeight = RecordViewUserPanelHeight(27, in.Metrics);
    return in;
}

// "Default Tags": rvsHorizontal, 500 x 400 at 100, 75, a flat navigator of 14 buttons.
TRvLayoutInput DefaultTags()
{
    TRvLayoutInput in = Base();
    in.Style = rvsHorizontal;
    in.Position = {100, 75, 500, 400};
    in.NavigatorWidth = 350;
    in.NavPanelHeight = 27;
    // label characters, display width: Generator, Search bots, Rating, Distribution, Copyright,
    // Author, Site Classification, Language, Replyto, Refresh, Expires, RSAC, SSURF, WEBURBIA,
    // LINK Help, Link Contents
    const int fields[16][2] = {{9, 50},  {11, 20}, {6, 30}, {12, 30}, {9, 50},  {6, 50},  {19, 50},  {8, 50},
                               {7, 40},  {7, 50},  {7, 50}, {4, 255}, {5, 255}, {8, 255}, {9, 255}, {13, 255}};
    for (const auto& f : fields)
        in.Fields.push_back(Edit(f[0], f[1]));
    return in;
}

TEST(RecordViewLayout, DefaultTagsGolden)
{
    const TRvLayoutInput in = DefaultTags();
    EXPECT_EQ(in.UserPanelHeight, 43);
    const TRvLayoutResult r = RecordViewLayout(in);
    EXPECT_EQ(r.EditColumn, 5);
    EXPECT_FALSE(r.LabelsRightAligned);
    // Row width 500 - 6 - 5 - 5 - 20 = 464: Generator alone (360), Search bots and Rating share
    // a row, every other field has a row of its own; the 255-character ones are cut to 464.
    const int rowTops[16] = {5, 42, 42, 79, 116, 153, 190, 227, 264, 301, 338, 375, 412, 449, 486, 523};
    const int lefts[16] = {0, 0, 155, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int widths[16] = {360, 150, 220, 220, 360, 360, 360, 360, 290, 360, 360, 464, 464, 464, 464, 464};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(r.Labels[size_t(i)], QRect(6 + lefts[i], rowTops[i], in.Fields[size_t(i)].LabelWidth, 13)) << i;
        EXPECT_EQ(r.Controls[size_t(i)], QRect(5 + lefts[i], rowTops[i] + 14, widths[i], 21)) << i;
    }
    EXPECT_EQ(r.VRange, 563);
    EXPECT_EQ(r.VIncrement, 23);
    EXPECT_EQ(r.FullHeight, 19 + 27 + 563 + 43 + 21);
    EXPECT_EQ(r.RecordPanelHeight, 400 - 19 - 8 - 27 - 43);
    EXPECT_TRUE(r.VScroll);
    EXPECT_FALSE(r.HScroll);
    EXPECT_EQ(r.FullWidth, 6 + 469 + 5 + 14);
    // Not narrower than the full width: the full width and the scroll bar's thumb.
    EXPECT_EQ(r.Window, QRect(100, 75, 494 + 16, 400));
    EXPECT_EQ(r.Client, QSize(502, 373));
    EXPECT_EQ(r.HRange, 5 + 464 + 5 - 16);
    EXPECT_EQ(r.Buttons.OKLeft, 510 - 154 - 36);
    EXPECT_EQ(r.Buttons.CancelLeft, 510 - 77 - 23);
    EXPECT_EQ(r.ButtonsTop, 8);
}

// "Contact Information": automatic position and size, no navigator, 13 string fields in one
// column.
TRvLayoutInput ContactInformation()
{
    TRvLayoutInput in = Base();
    in.Options = {rvoHideNavigator, rvoUseCustomControls, rvoShortenEditBox, rvoModalForm,
                  rvoConfirmCancel, rvoCloseIsCancel,     rvoMaximizeMemoWidth};
    // Company, Address, City, Country, Title, State, Zip, First Name, Last Name, E-mail,
    // Phone, Fax, Toll Free
    const int fields[13][2] = {{7, 40}, {7, 40}, {4, 30},  {7, 30},  {5, 40}, {5, 20}, {3, 10},
                               {10, 25}, {9, 25}, {6, 40}, {5, 25}, {3, 25}, {9, 25}};
    for (const auto& f : fields)
        in.Fields.push_back(Edit(f[0], f[1]));
    return in;
}

TEST(RecordViewLayout, ContactInformationGolden)
{
    const TRvLayoutResult r = RecordViewLayout(ContactInformation());
    EXPECT_TRUE(r.LabelsRightAligned);
    EXPECT_EQ(r.EditColumn, 5 + 70 + 5);
    for (int i = 0; i < 13; ++i) {
        const int y = 5 + 23 * i;
        EXPECT_EQ(r.Labels[size_t(i)], QRect(5, y + 4, 70, 13)) << i;
        EXPECT_EQ(r.Controls[size_t(i)].topLeft(), QPoint(80, y)) << i;
    }
    EXPECT_EQ(r.Controls[0].width(), 290);
    EXPECT_EQ(r.Controls[6].width(), 7 * 11 + 3);
    EXPECT_EQ(r.AvailableWidth, 395 - 80 - 5 - 20);
    EXPECT_EQ(r.VRange, 5 + 13 * 23 + 5 - 2);
    EXPECT_EQ(r.FullHeight, 19 + 307 + 43 + 21);
    EXPECT_FALSE(r.VScroll);
    EXPECT_FALSE(r.HScroll);
    // Centred in the 1024 x 768 work area.
    EXPECT_EQ(r.Window, QRect((1024 - 395) / 2, (768 - 390) / 2, 395, 390));
    EXPECT_EQ(r.Client, QSize(387, 363));
    EXPECT_EQ(r.Buttons.OKLeft, 205);
    EXPECT_EQ(r.Buttons.CancelLeft, 295);
}

TEST(RecordViewLayout, NavigatorSetsTheMinimumWidthUnlessHidden)
{
    TRvLayoutInput in = ContactInformation();
    in.Fields.resize(1);
    in.Fields[0].DisplayWidth = 5;
    EXPECT_EQ(RecordViewLayout(in).Window.width(), 6 + 59 + 7 * 6 + 3 + 5 + 14);
    in.NavigatorWidth = 350;
    in.NavPanelHeight = 27;
    EXPECT_EQ(RecordViewLayout(in).Window.width(), 350 + 5 + 14);
}

TEST(RecordViewLayout, MissingFieldIsSkippedAndEndsTheRow)
{
    TRvLayoutInput in = Base();
    in.Style = rvsHorizontal;
    in.Fields = {Edit(4, 5), Edit(4, 5), Edit(4, 5)};
    TRvLayoutResult r = RecordViewLayout(in);
    EXPECT_EQ(r.Controls[1].top(), r.Controls[0].top());   // two narrow fields share a row
    TRvLayoutField missing;
    missing.Missing = true;
    in.Fields.insert(in.Fields.begin() + 1, missing);
    r = RecordViewLayout(in);
    EXPECT_TRUE(r.Controls[1].isNull());
    EXPECT_TRUE(r.Labels[1].isNull());
    EXPECT_EQ(r.Controls[2].topLeft(), QPoint(5, r.Controls[0].top() + 1 + 2 + 21 + 13));
    EXPECT_EQ(r.Controls[3].top(), r.Controls[2].top());
    // In one column it is only skipped.
    in.Style = rvsVertical;
    r = RecordViewLayout(in);
    EXPECT_EQ(r.Controls[2].top(), r.Controls[0].top() + 23);
}

TEST(RecordViewLayout, MemosCheckBoxesAndWidthOptions)
{
    TRvLayoutInput in = Base();
    TRvLayoutField memo = Edit(4, 20);
    memo.Shape = TRvShape::MultiLine;
    memo.Maximise = true;
    TRvLayoutField box = Edit(4, 1);
    box.Shape = TRvShape::Fixed;
    box.CheckBox = true;
    box.OwnSize = QSize(17, 17);
    in.Fields = {Edit(4, 10), memo, box};
    TRvLayoutResult r = RecordViewLayout(in);
    // A memo takes the available width and LinesPerMemoControl lines; a check box keeps its
    // size and its label sits 1 below the row's top instead of 4.
    EXPECT_EQ(r.Controls[1].size(), QSize(r.AvailableWidth, 13 * 2 + 8));
    EXPECT_EQ(r.Controls[2].size(), QSize(17, 17));
    EXPECT_EQ(r.Labels[2].top(), r.Controls[2].top() + 1);
    // Consistent width widens the edits, not the check box.
    in.Options.Include(rvoConsistentEditWidth);
    r = RecordViewLayout(in);
    EXPECT_EQ(r.Controls[0].width(), r.AvailableWidth);
    EXPECT_EQ(r.Controls[2].width(), 17);
    EXPECT_EQ(r.HRange, r.AvailableWidth);
    // Horizontal: the maximised memo spans the row.
    in.Options.Exclude(rvoConsistentEditWidth);
    in.Style = rvsHorizontal;
    r = RecordViewLayout(in);
    EXPECT_EQ(r.Controls[1].left(), 5);
    EXPECT_EQ(r.Controls[1].width(), 400 - 6 - 5 - 5 - 20);
    EXPECT_GT(r.Controls[1].top(), r.Controls[0].top());
}

TEST(RecordViewLayout, TallContentIsCutToTheWorkAreaAndScrolls)
{
    TRvLayoutInput in = Base();
    for (int i = 0; i < 60; ++i)
        in.Fields.push_back(Edit(5, 10));
    const TRvLayoutResult r = RecordViewLayout(in);
    EXPECT_EQ(r.Window.height(), 768 - 12);
    EXPECT_TRUE(r.VScroll);
    EXPECT_EQ(r.Window.width(), 6 + 45 + 80 + 5 + 14 + 16);   // widened by the thumb
}

TEST(RecordViewButtons, NarrowWindowPutsThemLeft)
{
    EXPECT_EQ(RecordViewButtonPlaces(400, 77, 77, true).OKLeft, 400 - 154 - 36);
    const TRvButtonPlaces p = RecordViewButtonPlaces(190, 77, 77, true);
    EXPECT_EQ(p.OKLeft, 5);
    EXPECT_EQ(p.CancelLeft, 95);
    EXPECT_EQ(RecordViewButtonPlaces(190, 77, 77, false).OKLeft, 190 - 154 - 36);
}

TEST(RecordViewControlChoice, ByControlTypeLineAndFieldType)
{
    TStringList lines;
    lines.Add(QStringLiteral("Flag;CheckBox;Y;N"));
    lines.Add(QStringLiteral("flag;CheckBox;T;F"));      // field compared with case: not this one
    lines.Add(QStringLiteral("Short;CheckBox;Y"));       // three items: no check box
    lines.Add(QStringLiteral("Site;lookupcombo;SiteCombo"));
    lines.Add(QStringLiteral("Notes;RichEdit"));         // no control named: lends nothing
    lines.Add(QStringLiteral("Other;Combo;Missing"));    // a name the owner does not have
    TRvControlChoiceInput in;
    in.ControlType = &lines;
    in.CanLend = [](const QString& name) { return name == QLatin1String("SiteCombo"); };
    auto choose = [&](const char* field, TFieldType type, bool rich = false) {
        in.FieldName = QString::fromLatin1(field);
        in.DataType = type;
        in.RichText = rich;
        return RecordViewControlChoice(in);
    };
    TRvControlChoice c = choose("Flag", ftString);
    EXPECT_EQ(c.Kind, TRvControlKind::CheckBox);
    EXPECT_EQ(c.CheckedValue, QStringLiteral("Y"));
    EXPECT_EQ(c.UncheckedValue, QStringLiteral("N"));
    EXPECT_EQ(choose("Short", ftString).Kind, TRvControlKind::Edit);
    c = choose("SITE", ftString);
    EXPECT_EQ(c.Kind, TRvControlKind::Lent);
    EXPECT_EQ(c.LentName, QStringLiteral("SiteCombo"));
    EXPECT_EQ(choose("Notes", ftMemo, true).Kind, TRvControlKind::RichTextView);
    EXPECT_EQ(choose("Other", ftInteger).Kind, TRvControlKind::Edit);
    EXPECT_EQ(choose("Memo", ftMemo).Kind, TRvControlKind::Memo);
    EXPECT_EQ(choose("Pic", ftGraphic).Kind, TRvControlKind::Image);
    // Dates: the picker once one is registered, else the edit.
    EXPECT_EQ(choose("Born", ftDate).Kind, TRvControlKind::Edit);
    in.PickerRegistered = true;
    EXPECT_EQ(choose("Born", ftDateTime).Kind, TRvControlKind::DateTimePicker);
    in.RichEditRegistered = true;
    EXPECT_EQ(choose("Notes", ftMemo, true).Kind, TRvControlKind::RichEdit);
    // Without rvoUseCustomControls the lines are not read; without the picker option no picker.
    in.Options.Exclude(rvoUseCustomControls);
    in.Options.Exclude(rvoUseDateTimePicker);
    EXPECT_EQ(choose("Flag", ftString).Kind, TRvControlKind::Edit);
    EXPECT_EQ(choose("Site", ftString).Kind, TRvControlKind::Edit);
    EXPECT_EQ(choose("Born", ftTime).Kind, TRvControlKind::Edit);
}

TEST(RecordViewClose, DecisionTable)
{
    using D = TRvCloseDecision;
    const TdaRecordViewOptions all = DefaultRecordViewOptions;
    TdaRecordViewOptions noConfirm = all;
    noConfirm.Exclude(rvoConfirmCancel);
    TdaRecordViewOptions closeIsOK = all;
    closeIsOK.Exclude(rvoCloseIsCancel);
    const TdaRecordViewOKCancelOptions autoCancel{rvokShowOKCancel, rvokAutoCancelRec};
    const TdaRecordViewOKCancelOptions contact{rvokShowOKCancel, rvokAutoPostRec};
    struct Case {
        TRvCloseMode mode;
        TdaRecordViewOptions options;
        TdaRecordViewOKCancelOptions ok;
        bool modified, browsing;
        D expected;
    };
    const Case cases[] = {
        {rvcmOK, all, autoCancel, true, false, D::CloseAsOK},
        {rvcmNone, closeIsOK, autoCancel, true, false, D::CloseAsOK},       // title-bar button as OK
        {rvcmNone, all, autoCancel, false, true, D::CloseAsCancel},
        {rvcmCancel, noConfirm, autoCancel, true, false, D::CloseAsCancel},
        {rvcmCancel, all, contact, false, false, D::CloseAsCancel},           // editing, nothing typed
        {rvcmCancel, all, autoCancel, false, false, D::Ask},                  // an edit would be dropped
        {rvcmCancel, all, autoCancel, false, true, D::CloseAsCancel},
        {rvcmCancel, all, contact, true, false, D::Ask},
        {rvcmNone, all, contact, true, false, D::Ask},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordViewCloseQuery(c.mode, c.options, c.ok, c.modified, c.browsing), c.expected)
            << int(c.mode) << c.modified << c.browsing;
    EXPECT_EQ(RecordViewAnswer(mrYes), TRvAnswerOutcome::CloseAsOK);
    EXPECT_EQ(RecordViewAnswer(mrNo), TRvAnswerOutcome::CloseAsCancel);
    EXPECT_EQ(RecordViewAnswer(mrCancel), TRvAnswerOutcome::KeepOpen);
}

TEST(RecordViewClose, CancelNeverWritesAndUndoesTheDialogsEdit)
{
    const TdaRecordViewOKCancelOptions contact{rvokShowOKCancel, rvokAutoPostRec};
    const TdaRecordViewOKCancelOptions autoCancel{rvokAutoCancelRec};
    // OK: commit and post.
    TRvCloseActions a = RecordViewCloseActions(true, contact, true, true);
    EXPECT_TRUE(a.CommitFocusedEdit);
    EXPECT_TRUE(a.PostPendingEdit);
    EXPECT_FALSE(a.CancelPendingEdit);
    // Cancel after the dialog began the edit: cancelled though rvokAutoCancelRec is off.
    a = RecordViewCloseActions(false, contact, true, true);
    EXPECT_FALSE(a.CommitFocusedEdit);
    EXPECT_FALSE(a.PostPendingEdit);
    EXPECT_TRUE(a.CancelPendingEdit);
    // An edit pending before the dialog: kept, unless rvokAutoCancelRec.
    EXPECT_FALSE(RecordViewCloseActions(false, contact, false, true).CancelPendingEdit);
    EXPECT_TRUE(RecordViewCloseActions(false, autoCancel, false, true).CancelPendingEdit);
    EXPECT_FALSE(RecordViewCloseActions(false, autoCancel, true, false).CancelPendingEdit);
}

} // namespace
