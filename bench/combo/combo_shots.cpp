// Renders combo boxes to PNG files: closed (a mapped list, a drop-down list, an ellipsis
// button, an owner-drawn one), the mapped list dropped down, and the owner-drawn list
// dropped down: combo_shots <folder>.
#include "controls/combo/DBComboBox.h"
#include "controls/combo/PopupListbox.h"
#include "platform/widgets/DropDownWindow.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <cstdio>

namespace {
// Five rounds of event processing let layout, show and popup events settle before a grab.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The window, with the open list (a window of its own) drawn where it shows.
void Save(QWidget& window, TdaDBComboBox* open, const QString& file)
{
    Settle();
    QImage image = window.grab().toImage();
    // The dropped list is a window of its own, so the window's grab misses it; it is grabbed
    // separately and drawn where it sits relative to the window.
    if (open && open->IsDroppedDown()) {
        QWidget* list = open->PopupList()->Window();
        // For a top-level window pos() is in screen coordinates; subtracting the window's global
        // origin gives its place in the image.
        const QPoint at = list->pos() - window.mapToGlobal(QPoint(0, 0));
        // The image grows to reach the list's bottom plus 8 pixels; e.g. a window 190 high with a
        // list at y 60 that is 200 high gives 268.
        QImage bigger(image.width(), std::max(image.height(), at.y() + list->height() + 8), QImage::Format_ARGB32);
        // The added strip is filled with the window's background colour before the old image and
        // the list are drawn over it.
        bigger.fill(window.palette().color(QPalette::Window));
        QPainter p(&bigger);
        p.drawImage(0, 0, image);
        p.drawPixmap(at, list->grab());
        p.end();
        image = bigger;
    }
    image.save(file);
    std::printf("%s\n", qPrintable(file));
}

// Copies a QStringList into the controls' TStringList, item by item in order.
TStringList Lines(const QStringList& lines)
{
    TStringList l;
    for (const QString& s : lines)
        l.Add(s);
    return l;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QWidget window;
    window.setWindowTitle(QStringLiteral("Combo boxes"));
    auto* form = new QFormLayout(&window);

    auto* language = new TdaDBComboBox;
    language->setObjectName(QStringLiteral("LanguageCombo"));
    language->SetMapList(true);
    // Each item is a name, a tab and a code; the value set below is one of the codes, not a name.
    language->SetItems(Lines({"English\ten", "German\tde", "French\tfr", "Spanish\tes", "Italian\tit",
                              "Dutch\tnl", "Portuguese\tpt", "Swedish\tsv", "Danish\tda", "Finnish\tfi"}));
    language->SetValue(QStringLiteral("de"));
    form->addRow(QStringLiteral("Language:"), language);

    auto* size = new TdaDBComboBox;
    size->setObjectName(QStringLiteral("FontSizeCombo"));
    size->SetStyle(TdaDBComboBox::csDropDownList);
    size->SetItems(Lines({"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36"}));
    // Index 2 is the third item, "10".
    size->SetItemIndex(2);
    form->addRow(QStringLiteral("Size:"), size);

    auto* file = new TdaDBCustomCombo;
    file->setObjectName(QStringLiteral("FileCombo"));
    file->SetText(QStringLiteral("/srv/www/example.org/index.html"));
    form->addRow(QStringLiteral("File:"), file);

    auto* colour = new TdaDBComboBox;
    colour->setObjectName(QStringLiteral("ColourCombo"));
    colour->SetStyle(TdaDBComboBox::csOwnerDrawFixed);
    colour->SetItems(Lines({"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Red"}));
    colour->SetItemHeight(18);
    // The handler captures colour to read its items by index; for an index below zero it fills
    // only the row background.
    colour->OnDrawItem = [colour](QWidget*, QPainter& canvas, int index, const QRect& rect, TOwnerDrawState) {
        // As owner-draw handlers do: the row in the canvas's colours, then a swatch and the name.
        const QColor text = canvas.pen().color();
        // The row is filled with the brush the canvas arrives with, and the incoming pen colour is
        // saved so the name is drawn in it after the swatch outline in black.
        canvas.fillRect(rect, canvas.brush());
        if (index < 0)
            return;
        const QString name = colour->Items()[index];
        // The swatch is inset 3 pixels and 22 wide; for a row 18 high it is 12 high, and the text
        // starts 32 pixels in, after it.
        const QRect swatch(rect.left() + 3, rect.top() + 3, 22, rect.height() - 6);
        // QColor parses the lower-cased item as a colour name, e.g. "navy".
        canvas.fillRect(swatch, QColor(name.toLower()));
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(Qt::black);
        canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
        canvas.setPen(text);
        canvas.drawText(rect.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
    };
    colour->SetItemIndex(4);
    form->addRow(QStringLiteral("Colour:"), colour);

    window.resize(360, 190);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Only controls that cast to TdaDBCustomEdit get Loaded, and only after the window is shown;
    // the others are skipped.
    for (QWidget* w : {static_cast<QWidget*>(language), static_cast<QWidget*>(size),
                       static_cast<QWidget*>(file), static_cast<QWidget*>(colour)})
        if (auto* c = qobject_cast<TdaDBCustomEdit*>(w))
            c->Loaded();
    // Focus is moved before each shot so the focused control differs between the closed shots.
    file->EditWidget()->setFocus();
    Save(window, nullptr, out + QStringLiteral("/combo_closed.png"));

    size->EditWidget()->setFocus();
    Save(window, nullptr, out + QStringLiteral("/combo_dropdownlist_focused.png"));

    language->EditWidget()->setFocus();
    // Dropped down and saved with the combo passed, so Save draws its list window into the shot;
    // CloseUp follows so the next control starts closed.
    language->DropDown();
    Save(window, language, out + QStringLiteral("/combo_dropped_down.png"));
    language->CloseUp(false);

    colour->EditWidget()->setFocus();
    colour->DropDown();
    Save(window, colour, out + QStringLiteral("/combo_owner_drawn_list.png"));
    colour->CloseUp(false);
    return 0;
}
