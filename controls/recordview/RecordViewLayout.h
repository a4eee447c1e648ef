#pragma once
// Where the record-view window puts its labels and controls, and how big the window is, as
// one function of measurements: the vertical layout (labels left of the controls, one
// column) and the horizontal one (labels above the controls, fields flowing in rows).
//
// Sizes are the window's outer ones, caption and frame included, as the system metrics give
// them; `Client` is what is left inside. Label and control rectangles are in the scroll
// box's coordinates.
#include "controls/recordview/RecordViewTypes.h"
#include "platform/widgets/SystemMetrics.h"

#include <QRect>
#include <QString>
#include <vector>

// How a control is sized: one line (width from the display width, its own height), several
// lines (LinesPerMemoControl lines high), or fixed (a check box, a lent control of another
// kind: its own size).
enum class TRvShape { SingleLine, MultiLine, Fixed };

struct TRvLayoutField {
    bool Missing = false;      // a Selected line whose field the dataset lacks
    int LabelWidth = 0;        // the label's text width in the label font
    int LabelTextWidth = 0;    // the same text in the window's font
    int DisplayWidth = 0;      // characters
    TRvShape Shape = TRvShape::SingleLine;
    QSize OwnSize;             // the control's own size (the height of a single-line one)
    int ExtraWidth = 0;        // a date-time picker's button
    bool CheckBox = false;
    bool Lent = false;
    bool Maximise = false;     // a blob field or a lent rich-text control
};

struct TRvLayoutInput {
    TdaRecordViewStyle Style = rvsVertical;
    TdaRecordViewOptions Options = DefaultRecordViewOptions;
    TdaEditSpacing Spacing;
    TdaMargin Margin;
    TdaFormPosition Position;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    int LinesPerMemoControl = 2;
    int ZeroWidth = 7;         // W("0") in the window's font
    int ZeroHeight = 13;       // text height of "0" in the window's font
    int LabelHeight = 13;      // text height in the label font
    int NavigatorWidth = 0;    // 0 without a navigator panel
    int NavPanelHeight = 0;    // 0 without a navigator panel
    int UserPanelHeight = 0;   // 0 without OK and Cancel
    int OKWidth = 0;
    int CancelWidth = 0;
    bool HasMenu = false;
    TSystemMetrics Metrics;
    std::vector<TRvLayoutField> Fields;
};

struct TRvButtonPlaces {
    int OKLeft = 0;
    int CancelLeft = 0;
};

struct TRvLayoutResult {
    std::vector<QRect> Labels;     // per field, empty for a missing one
    std::vector<QRect> Controls;
    bool LabelsRightAligned = false;
    int EditColumn = 0;
    int AvailableWidth = 0;        // the vertical layout's width for memos and consistent edits
    QRect Window;                  // outer: position and size
    QSize Client;                  // inside the frame and caption
    int RecordPanelHeight = 0;
    int FullWidth = 0;
    int FullHeight = 0;
    bool VScroll = false;
    bool HScroll = false;
    int VRange = 0;
    int VIncrement = 0;
    int HRange = 0;
    TRvButtonPlaces Buttons;
    int ButtonsTop = 0;
};

// The frame of one side and the caption height for a border style.
int RecordViewFrameWidth(TFormBorderStyle Style, const TSystemMetrics& Metrics);
int RecordViewCaptionHeight(TFormBorderStyle Style, const TSystemMetrics& Metrics);

// The single-line width of a display width: W("0") x (width + 1) + 3.
inline int RecordViewEditWidth(int ZeroWidth, int DisplayWidth) { return ZeroWidth * (DisplayWidth + 1) + 3; }

TRvLayoutResult RecordViewLayout(const TRvLayoutInput& In);

// OK and Cancel for a window width: OK at width - 2 x OK width - 36, Cancel at width - OK
// width - 23; a window too narrow for both (width - 10 < OK + Cancel + 31) puts OK at 5 and
// Cancel at OK width + 18.
TRvButtonPlaces RecordViewButtonPlaces(int WindowWidth, int OKWidth, int CancelWidth, bool Resizing);

// The height of the OK/Cancel panel: 2 x dialog frame + the button's height + 10; buttons at
// dialog frame + 5 from its top.
int RecordViewUserPanelHeight(int ButtonHeight, const TSystemMetrics& Metrics);
