/*
 * Builds a modal message box from a message type and a set of button bits: an optional standard
 * icon, the text in a scroll area, and buttons taken from kButtons. Each button stores its modal
 * result and accepts the dialog. Run executes the box and maps a close without a button press to
 * Cancel or None. FitTo sizes the scroll area from the measured text and the available screen
 * area.
 */
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Ties each button bit to a Qt standard button and the modal result it returns; the table's order
// is the order in which buttons are added.
struct TButtonMap {
    unsigned bit;
    QDialogButtonBox::StandardButton qt;
    int result;
};
const TButtonMap kButtons[] = {
    {mbYes, QDialogButtonBox::Yes, mrYes},         {mbNo, QDialogButtonBox::No, mrNo},
    {mbOK, QDialogButtonBox::Ok, mrOk},            {mbCancel, QDialogButtonBox::Cancel, mrCancel},
    {mbAbort, QDialogButtonBox::Abort, mrAbort},   {mbRetry, QDialogButtonBox::Retry, mrRetry},
    {mbIgnore, QDialogButtonBox::Ignore, mrIgnore}, {mbAll, QDialogButtonBox::YesToAll, mrAll},
};

QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation: return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::mtCustom: break;
    }
    // SP_CustomBase stands for "no icon" (mtCustom), and the constructor then adds no picture.
    return QStyle::SP_CustomBase;
}
}

TMessageDialog::TMessageDialog(const QString& title, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                               QWidget* parent, const QRect& available)
    : QDialog(parent), FButtons(buttons)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(title);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    const QStyle::StandardPixmap icon = IconOf(type);
    if (icon != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("MessageIcon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
        picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    MessageText = new QLabel(this);
    MessageText->setObjectName(QStringLiteral("MessageText"));
    MessageText->setTextFormat(Qt::PlainText);
    MessageText->setText(text);
    MessageText->setWordWrap(true);
    MessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageScroll = new QScrollArea(this);
    MessageScroll->setObjectName(QStringLiteral("MessageScroll"));
    MessageScroll->setFrameShape(QFrame::NoFrame);
    MessageScroll->setWidgetResizable(true);
    MessageScroll->setWidget(MessageText);
    MessageScroll->viewport()->setAutoFillBackground(false);
    MessageText->setAutoFillBackground(false);
    row->addWidget(MessageScroll, 1);
    outer->addLayout(row, 1);

    MessageButtons = new QDialogButtonBox(this);
    MessageButtons->setObjectName(QStringLiteral("MessageButtons"));
    for (const auto& b : kButtons)
        if (buttons & b.bit)
            MessageButtons->addButton(b.qt);
    // When no bit in the table is set, an OK button is added so the box still has a button; the
    // next loop connects it like the others.
    if (MessageButtons->buttons().isEmpty())
        MessageButtons->addButton(QDialogButtonBox::Ok);
    for (const auto& b : kButtons) {
        if (QPushButton* button = MessageButtons->button(b.qt)) {
            const int result = b.result;
            connect(button, &QPushButton::clicked, this, [this, result] {
                // The result is stored before accept so that Run can read it after exec returns.
                FResult = result;
                accept();
            });
        }
    }
    // The first of Yes / OK is the default button, as in the platform's boxes.
    for (auto qt : {QDialogButtonBox::Yes, QDialogButtonBox::Ok})
        if (QPushButton* button = MessageButtons->button(qt)) {
            button->setDefault(true);
            button->setFocus();
            break;
        }
    outer->addWidget(MessageButtons);

    QRect area = available;
    // With an empty area the screen of the parent is used, else the primary screen. When neither
    // is available, no fitting is done.
    if (area.isEmpty()) {
        QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen) area = screen->availableGeometry();
    }
    if (!area.isEmpty())
        FitTo(area);
}

void TMessageDialog::FitTo(const QRect& available)
{
    // The text wraps at about 60 characters (a word longer than that scrolls sideways); the
    // box takes at most most of the screen, leaving room for the window frame.
    const QFontMetrics fm(MessageText->font());
    // 80 pixels are kept free for the window frame in each direction, with floors of 200 by 150.
    const int frame = 80;
    const int maxWidth = std::max(200, available.width() - frame);
    const int maxHeight = std::max(150, available.height() - frame);
    const int natural = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, MessageText->text()).width();
    // With an average character width of 7 and maxWidth 1200, the cap is min(420, 800) = 420.
    // Measured text 1000 pixels wide gives 420, and text 100 pixels wide gives 150.
    const int textWidth = std::clamp(natural + 4, 150, std::min(fm.averageCharWidth() * 60, maxWidth * 2 / 3));
    const int textHeight = MessageText->heightForWidth(textWidth);
    // The height the dialog needs beyond the scroll area, taken from the size hints.
    const int rest = sizeHint().height() - MessageScroll->sizeHint().height(); // buttons, margins
    // At least three text lines stay visible, however small the screen is.
    const int room = std::max(fm.height() * 3, maxHeight - rest);
    const bool scrolls = textHeight > room;
    // The scroll bar's width is added so the text does not narrow when the bar appears.
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    MessageScroll->setMinimumSize(textWidth + bar + 2, std::min(textHeight, room) + 2);
    MessageScroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setMaximumSize(maxWidth, maxHeight);
    adjustSize();
}

int TMessageDialog::Run()
{
    exec();
    if (FResult != mrNone)
        return FResult;
    // Esc or the title-bar close leaves FResult at mrNone; the answer is then Cancel if the box
    // offered Cancel.
    return (FButtons & mbCancel) ? mrCancel : mrNone;
}
