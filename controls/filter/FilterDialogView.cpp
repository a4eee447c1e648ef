/*
 * Shows the search summary as a read-only grid of three columns (field, search type and value),
 * one row per given row, with a centred OK button that closes it. Sizes are given for 96 DPI and
 * scaled to the screen, and each column grows to fit its widest text.
 */
#include "controls/filter/FilterDialogView.h"

#include "data/DialogButton.h"
#include "data/Intl.h"
#include "data/IntlTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TdaFilterDialogView::TdaFilterDialogView(const QList<QStringList>& Rows, QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("TdaFilterDialogView"));
    setWindowTitle(QStringLiteral("Show Search Summary"));
    const TdaFilterDialogIntl& texts = *GlobalIntl()->FilterDialog();
    // A DPI of 0 or less counts as 96. At 144 DPI, scaled(120) gives 180 px.
    const int ppi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    auto scaled = [ppi](int px) { return px * ppi / 96; };

    StringGrid1 = new QTableWidget(int(Rows.size()), 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({texts.SummaryFieldLabel, texts.SummarySearchLabel, texts.SummaryValueLabel});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);   // clipped to the cell
    StringGrid1->setColumnWidth(0, scaled(120));
    StringGrid1->setColumnWidth(1, scaled(140));
    StringGrid1->setColumnWidth(2, scaled(197));
    StringGrid1->setMinimumWidth(scaled(464));
    StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; }"));
    for (int r = 0; r < Rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(Rows[r].value(c)));
    // The columns keep their widths, widened where this font needs more for a text.
    const int widths[3] = {scaled(120), scaled(140), scaled(197)};
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        int need = widths[c];
        for (int r = 0; r < Rows.size(); ++r)
            need = std::max(need, StringGrid1->fontMetrics().horizontalAdvance(Rows[r].value(c)) + scaled(8));
        StringGrid1->setColumnWidth(c, need);
        total += need;
    }
    // Each text gets scaled(8) of padding. The minimum width covers all three columns plus both
    // frames, and never drops below scaled(464).
    StringGrid1->setMinimumWidth(std::max(scaled(464), total + 2 * StringGrid1->frameWidth()));

    OKButton = CreateDialogButton(this, dbkOK);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->show();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* root = new QVBoxLayout(this);
    root->addWidget(StringGrid1);
    // The gap between grid and buttons totals scaled(9). Only what the layout's own spacing lacks
    // is added, never a negative amount.
    root->addSpacing(scaled(9) - root->spacing() > 0 ? scaled(9) - root->spacing() : 0);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    root->addLayout(buttons);
    resize(std::max(scaled(489), sizeHint().width()), sizeHint().height());
    QFont f = font();
    // Only the lowest bit of DialogFontStyle is read, as bold.
    f.setBold(GlobalIntl()->DialogFontStyle & 1);
    setFont(f);
}
