/*
 * Computes the record-view window's geometry from an input description, holding no state between
 * calls. Small helpers turn the border style and system metrics into frame and caption sizes, and
 * place the OK/Cancel buttons. RecordViewLayout places a label and a control rectangle for each
 * field. In vertical style, right-aligned labels sit in a column left of the controls; in
 * horizontal style, labels sit above their controls in rows that wrap. From the content size it
 * then derives the window height, the scroll ranges and whether scrollbars are needed, and the
 * window's position, which is centred in the work area unless the input gives one.
 */
#include "controls/recordview/RecordViewLayout.h"

#include <algorithm>

int RecordViewFrameWidth(TFormBorderStyle Style, const TSystemMetrics& m)
{
    switch (Style) {
    case TFormBorderStyle::bsNone: return 0;
    case TFormBorderStyle::bsSingle: return m.CXBorder;
    case TFormBorderStyle::bsDialog: return m.CXDlgFrame;
    case TFormBorderStyle::bsSizeable: break;
    }
    // bsSizeable, and any value the switch does not list, gets both the dialog frame and the
    // border.
    return m.CXDlgFrame + m.CXBorder;
}

int RecordViewCaptionHeight(TFormBorderStyle Style, const TSystemMetrics& m)
{
    return Style == TFormBorderStyle::bsNone ? 0 : m.CYCaption;
}

// OKLeft subtracts OKWidth twice and CancelWidth is not used outside the narrow case; e.g. width
// 300 with OKWidth 75 gives OKLeft 300-150-36=114 and CancelLeft 300-75-23=202. When resizing to a
// window too narrow for both buttons, e.g. width 150 with both buttons 75 wide (140 < 181), they
// move to the left edge: OK at 5, Cancel at 93.
TRvButtonPlaces RecordViewButtonPlaces(int WindowWidth, int OKWidth, int CancelWidth, bool Resizing)
{
    TRvButtonPlaces p;
    p.OKLeft = WindowWidth - 2 * OKWidth - 36;
    p.CancelLeft = WindowWidth - OKWidth - 23;
    if (Resizing && WindowWidth - 10 < OKWidth + CancelWidth + 31) {
        p.OKLeft = 5;
        p.CancelLeft = OKWidth + 18;
    }
    return p;
}

int RecordViewUserPanelHeight(int ButtonHeight, const TSystemMetrics& m) { return 2 * m.CYDlgFrame + ButtonHeight + 10; }

namespace {

struct Sized {
    int Width = 0;
    int Height = 0;
};

// Memos are as tall as the configured number of lines plus 8, e.g. 13*4+8=60.
int MemoHeight(const TRvLayoutInput& In) { return In.ZeroHeight * In.LinesPerMemoControl + 8; }

// The width the window starts from: automatic or FormPosition's, at least what the
// navigator needs, at most the work area less the margin.
int StartWidth(const TRvLayoutInput& In, int EditColumn, int WidestEdit, int AutomaticMinimum)
{
    const TdaMargin& m = In.Margin;
    // A Position.Width below 1 means automatic; e.g. EditColumn 100, widest edit 200 and
    // RightOffset 10 give 6+100+200+10+14=330.
    int w = In.Position.Width < 1 ? std::max(6 + EditColumn + WidestEdit + m.RightOffset + 14, AutomaticMinimum)
                                  : In.Position.Width;
    if (In.NavigatorWidth > 0)
        w = std::max(w, In.NavigatorWidth + m.RightOffset + 14);
    return std::min(w, In.Metrics.WorkArea.width() - m.RightOffset - 14);
}

} // namespace

TRvLayoutResult RecordViewLayout(const TRvLayoutInput& In)
{
    TRvLayoutResult r;
    const TdaMargin& m = In.Margin;
    const TSystemMetrics& sm = In.Metrics;
    const TdaRecordViewOptions& o = In.Options;
    const size_t n = In.Fields.size();
    // Both vectors have one slot per input field, so missing fields keep a default, empty QRect at
    // their index.
    r.Labels.resize(n);
    r.Controls.resize(n);

    int widestEdit = 0;
    for (const TRvLayoutField& f : In.Fields)
        if (!f.Missing)
            widestEdit = std::max(widestEdit, RecordViewEditWidth(In.ZeroWidth, f.DisplayWidth));

    const int frame = RecordViewFrameWidth(In.BorderStyle, sm);
    const int caption = RecordViewCaptionHeight(In.BorderStyle, sm);
    // The menu bar adds height only when there is a menu and the style is not bsDialog.
    const int menu = In.HasMenu && In.BorderStyle != TFormBorderStyle::bsDialog ? sm.CYMenu : 0;

    int y = m.TopOffset;
    int width = 0;
    int widestControl = 0;
    int rightMost = 0;
    int lastRowHeight = 0;
    int betweenRow = 0;

    if (In.Style == rvsVertical) {
        const TdaVertEditSpacing& sp = In.Spacing.VerticalView;
        betweenRow = sp.BetweenRow;
        int labelColumn = 0;
        for (const TRvLayoutField& f : In.Fields)
            if (!f.Missing)
                labelColumn = std::max(labelColumn, f.LabelWidth);
        // Every control starts at the same column, just right of the widest non-missing label.
        r.EditColumn = m.LeftOffset + labelColumn + sp.BetweenLabelEdit;
        r.LabelsRightAligned = true;
        width = StartWidth(In, r.EditColumn, widestEdit, 0);
        r.AvailableWidth = width - r.EditColumn - m.RightOffset - 20;

        for (size_t i = 0; i < n; ++i) {
            const TRvLayoutField& f = In.Fields[i];
            if (f.Missing)
                continue;
            Sized c;
            switch (f.Shape) {
            case TRvShape::SingleLine:
                c = {RecordViewEditWidth(In.ZeroWidth, f.DisplayWidth) + f.ExtraWidth, f.OwnSize.height()};
                break;
            case TRvShape::MultiLine: c = {r.AvailableWidth, MemoHeight(In)}; break;
            case TRvShape::Fixed: c = {f.OwnSize.width(), f.OwnSize.height()}; break;
            }
            // The order matters: shortening caps the width, consistent width then widens every
            // non-checkbox control to exactly AvailableWidth, and the minimum width (lent controls
            // only) comes last, so it can exceed AvailableWidth.
            if (o.Contains(rvoShortenEditBox))
                c.Width = std::min(c.Width, r.AvailableWidth);
            if (o.Contains(rvoConsistentEditWidth) && !f.CheckBox)
                c.Width = std::max(c.Width, r.AvailableWidth);
            if (o.Contains(rvoSetControlMinWidth) && f.Lent && c.Width < f.LabelTextWidth)
                c.Width = f.LabelTextWidth + 1;
            // The label is offset 1 pixel down beside a checkbox and 4 beside other controls, so
            // its text lines up with the control.
            r.Labels[i] = QRect(m.LeftOffset, y + (f.CheckBox ? 1 : 4), labelColumn, In.LabelHeight);
            r.Controls[i] = QRect(r.EditColumn, y, c.Width, c.Height);
            widestControl = std::max(widestControl, c.Width);
            rightMost = std::max(rightMost, r.EditColumn + c.Width);
            lastRowHeight = c.Height;
            y += c.Height + sp.BetweenRow;
        }
        // Takes back the row gap added after the last row and adds the bottom margin instead.
        y = y + m.BottomOffset - sp.BetweenRow;
    } else {
        const TdaHorzEditSpacing& sp = In.Spacing.HorizontalView;
        betweenRow = sp.BetweenRow;
        r.EditColumn = m.LeftOffset;
        width = StartWidth(In, r.EditColumn, widestEdit, 400);
        const int rowWidth = width - 6 - r.EditColumn - m.RightOffset - 20;
        r.AvailableWidth = rowWidth;
        int x = 0;
        int rowHeight = 0;
        // Starting a row moves y past the label, the label-to-edit gap, the row gap and the
        // tallest control of the row just finished.
        auto newRow = [&] {
            x = 0;
            y = y + sp.BetweenLabelEdit + sp.BetweenRow + rowHeight + In.LabelHeight;
            rowHeight = 0;
        };
        for (size_t i = 0; i < n; ++i) {
            const TRvLayoutField& f = In.Fields[i];
            if (f.Missing) {
                // A missing field breaks the row, unless the row is still empty.
                if (x > 0)
                    newRow();
                continue;
            }
            const bool maximised = f.Maximise && o.Contains(rvoMaximizeMemoWidth);
            Sized c;
            switch (f.Shape) {
            case TRvShape::SingleLine:
                c = {RecordViewEditWidth(In.ZeroWidth, f.DisplayWidth) + f.ExtraWidth, f.OwnSize.height()};
                break;
            case TRvShape::MultiLine:
                c = {RecordViewEditWidth(In.ZeroWidth, f.DisplayWidth), MemoHeight(In)};
                break;
            case TRvShape::Fixed: c = {f.OwnSize.width(), f.OwnSize.height()}; break;
            }
            if (maximised)
                c.Width = rowWidth;
            if (o.Contains(rvoShortenEditBox))
                c.Width = std::min(c.Width, rowWidth);
            if (o.Contains(rvoSetControlMinWidth) && c.Width < f.LabelWidth)
                c.Width = f.LabelWidth + 1;
            // A control that is first in its row (x == 0) never wraps, so one wider than the row
            // stays where it is and can push rightMost past rowWidth.
            if (x > 0 && x + sp.BetweenEditsInRow + std::max(c.Width, sp.LabelIndent + f.LabelWidth) > rowWidth)
                newRow();
            r.Labels[i] = QRect(m.LeftOffset + x + sp.LabelIndent, y, f.LabelWidth, In.LabelHeight);
            int left = r.EditColumn + x;
            // A maximised memo always starts at the left edge and is at least as wide as the
            // widest edit.
            if (maximised && f.Shape == TRvShape::MultiLine) {
                left = r.EditColumn;
                c.Width = std::max(widestEdit, rowWidth);
            }
            r.Controls[i] = QRect(left, y + sp.BetweenLabelEdit + In.LabelHeight, c.Width, c.Height);
            widestControl = std::max(widestControl, c.Width);
            rightMost = std::max(rightMost, left + c.Width);
            rowHeight = std::max(rowHeight, c.Height);
            lastRowHeight = rowHeight;
            x = x + std::max(c.Width, f.LabelWidth + sp.LabelIndent) + sp.BetweenEditsInRow;
        }
        // Adds the last row's label and its tallest control, which newRow did not count.
        y = y + sp.BetweenLabelEdit + rowHeight + In.LabelHeight + m.BottomOffset;
    }

    // Height.
    r.FullHeight = caption + In.NavPanelHeight + y + In.UserPanelHeight + 21 + menu;
    int height = r.FullHeight;
    if (In.Position.Height >= 1 && In.Position.Height < height)
        height = In.Position.Height;
    if (sm.WorkArea.height() - 12 < height)
        height = sm.WorkArea.height() - 12;

    // Scrolling.
    r.VRange = y;
    r.VIncrement = betweenRow + lastRowHeight;
    r.RecordPanelHeight = height - caption - 2 * frame - menu - In.NavPanelHeight - In.UserPanelHeight;
    // VRange is the content height and VIncrement scrolls one row. A vertical scrollbar is used
    // when the record panel is shorter than the content plus 12.
    r.VScroll = r.RecordPanelHeight < y + 12;
    const int thumb = sm.CXHThumb;
    r.FullWidth = 6 + rightMost + m.RightOffset + 14;
    if (In.Style == rvsVertical) {
        // Vertical style widens the window by the scrollbar thumb. Horizontal style does so only
        // when the window already fits FullWidth.
        if (r.VScroll)
            width += thumb;
        width = std::min(width, sm.WorkArea.width());
        r.HRange = (o.Contains(rvoConsistentEditWidth) ? widestControl : r.EditColumn + widestControl + m.RightOffset) -
                   (r.VScroll ? thumb : 0);
    } else {
        width = std::min(width, sm.WorkArea.width());
        if (width >= r.FullWidth)
            width = std::min(r.FullWidth + (r.VScroll ? thumb : 0), sm.WorkArea.width());
        r.HRange = r.EditColumn + widestControl + m.RightOffset - (r.VScroll ? thumb : 0);
    }
    // A horizontal scrollbar is needed when the window is narrower than FullWidth, and the window
    // grows by its height.
    if (width < r.FullWidth) {
        r.HScroll = true;
        height += sm.CYVThumb;
    }

    // Position.
    const QRect& wa = sm.WorkArea;
    // Coordinates of 1 or more are used as given; otherwise the window is centred, e.g. work area
    // 0..1000 wide with width 400 gives left 300.
    const int left = In.Position.Left >= 1 ? In.Position.Left : wa.left() + (wa.width() - width) / 2;
    const int top = In.Position.Top >= 1 ? In.Position.Top : wa.top() + (wa.height() - height) / 2;
    r.Window = QRect(left, top, width, height);
    r.Client = QSize(width - 2 * frame, height - caption - 2 * frame);

    if (In.UserPanelHeight > 0) {
        // Buttons are placed only when there is a user panel, and with Resizing false, so the
        // narrow-window placement never applies here.
        r.Buttons = RecordViewButtonPlaces(width, In.OKWidth, In.CancelWidth, false);
        r.ButtonsTop = sm.CYDlgFrame + 5;
    }
    return r;
}
