/*
 * Edits a TPageSetupData: the paper size from the data's list, the orientation, and four margins
 * shown as text in millimetres or inches. Margins are stored as integers scaled by 100 (metric) or
 * 1000 (inches). MarginText turns them into display text and ReadMargin parses them back. accept
 * refuses to close while any margin is unreadable, and Data builds the result from the widgets
 * over a copy of the input.
 */
#include "platform/PageSetupForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

double TPageSetupForm::ReadMargin(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // -1 marks text that is unreadable: not a number, infinite or NaN, negative, or above 1000000.
    if (!ok || !std::isfinite(v) || v < 0 || v > 1000000)
        return -1;
    return v;
}

QString TPageSetupForm::MarginText(int value, bool metric)
{
    // Trailing zeros and a bare dot are removed: metric 1250 gives "12.50" and then "12.5", 2000
    // gives "20", and 1000 in inches gives "1".
    return QString::number(metric ? value / 100.0 : value / 1000.0, 'f', metric ? 2 : 3)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

TPageSetupForm::TPageSetupForm(const TPageSetupData& data, QWidget* parent) : QDialog(parent), FData(data)
{
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Page Setup"));

    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    PaperCombo = new QComboBox(paperBox);
    PaperCombo->setObjectName(QStringLiteral("PaperCombo"));
    for (const auto& [code, name] : data.Papers)
        PaperCombo->addItem(name, code);
    int at = PaperCombo->findData(data.PaperSize);
    // A size missing from the list is added as "Paper <code>" so the current choice still shows
    // and is returned unchanged.
    if (at < 0) {
        PaperCombo->addItem(QStringLiteral("Paper %1").arg(data.PaperSize), data.PaperSize);
        at = PaperCombo->count() - 1;
    }
    PaperCombo->setCurrentIndex(at);
    PaperCombo->setEnabled(data.PaperEnabled);
    auto* paperLabel = new QLabel(QStringLiteral("Si&ze:"), paperBox);
    paperLabel->setBuddy(PaperCombo);
    auto* paperRow = new QHBoxLayout(paperBox);
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(PaperCombo, 1);

    auto* orientBox = new QGroupBox(QStringLiteral("Orientation"), this);
    PortraitButton = new QRadioButton(QStringLiteral("P&ortrait"), orientBox);
    PortraitButton->setObjectName(QStringLiteral("PortraitButton"));
    LandscapeButton = new QRadioButton(QStringLiteral("L&andscape"), orientBox);
    LandscapeButton->setObjectName(QStringLiteral("LandscapeButton"));
    (data.Landscape ? LandscapeButton : PortraitButton)->setChecked(true);
    auto* orientCol = new QVBoxLayout(orientBox);
    orientCol->addWidget(PortraitButton);
    orientCol->addWidget(LandscapeButton);

    const QString unit = data.Metric ? QStringLiteral("millimeters") : QStringLiteral("inches");
    auto* marginBox = new QGroupBox(QStringLiteral("Margins (%1)").arg(unit), this);
    auto* grid = new QGridLayout(marginBox);
    // Each margin gets a label and an edit in grid columns col*2 and col*2+1; the label's buddy
    // makes its shortcut focus the edit.
    auto edit = [&](const char* name, const QString& caption, int value, int row, int col) {
        auto* e = new QLineEdit(MarginText(value, data.Metric), marginBox);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(caption, marginBox);
        l->setBuddy(e);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(e, row, col * 2 + 1);
        return e;
    };
    LeftEdit = edit("LeftEdit", QStringLiteral("&Left:"), data.MarginLeft, 0, 0);
    RightEdit = edit("RightEdit", QStringLiteral("&Right:"), data.MarginRight, 0, 1);
    TopEdit = edit("TopEdit", QStringLiteral("&Top:"), data.MarginTop, 1, 0);
    BottomEdit = edit("BottomEdit", QStringLiteral("&Bottom:"), data.MarginBottom, 1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("PageSetupButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // The dialog's own accept override is connected here so the margins are checked before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TPageSetupForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(paperBox, 1);
    top->addWidget(orientBox);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(marginBox);
    box->addWidget(buttons);
}

void TPageSetupForm::accept()
{
    for (QLineEdit* e : {LeftEdit, RightEdit, TopEdit, BottomEdit}) {
        // The first unreadable field gets focus with its text selected, the program beeps, and the
        // dialog stays open.
        if (ReadMargin(e->text()) < 0) {
            e->setFocus();
            e->selectAll();
            Services().Beep();
            return;
        }
    }
    QDialog::accept();
}

TPageSetupData TPageSetupForm::Data() const
{
    TPageSetupData d = FData;
    const double scale = FData.Metric ? 100.0 : 1000.0;
    auto value = [&](QLineEdit* e, int old) {
        const double v = ReadMargin(e->text());
        // "12.5" in millimetres gives 1250. An unreadable field keeps the old value.
        return v < 0 ? old : int(std::lround(v * scale));
    };
    d.MarginLeft = value(LeftEdit, FData.MarginLeft);
    d.MarginRight = value(RightEdit, FData.MarginRight);
    d.MarginTop = value(TopEdit, FData.MarginTop);
    d.MarginBottom = value(BottomEdit, FData.MarginBottom);
    // The paper combo is read only when paper selection was enabled; otherwise the input's size is
    // kept.
    if (FData.PaperEnabled && PaperCombo->currentIndex() >= 0)
        d.PaperSize = PaperCombo->currentData().toInt();
    d.Landscape = LandscapeButton->isChecked();
    return d;
}
