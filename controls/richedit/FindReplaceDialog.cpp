/*
 * Builds the modeless find or replace dialog and relays its buttons to the owner's callbacks. The
 * constructor lays out the edits, the option checks, the direction group and the buttons, then
 * loads the given options. SetOptions and Options round-trip the match case and whole word checks
 * along with two stored flag sets: the hiding flags and the flags of the last pressed button. A
 * press stores its flags before firing OnFind or OnReplace, so a handler can read Options() to
 * learn which button was used; every hide fires OnClose.
 */
#include "controls/richedit/FindReplaceDialog.h"

#include "platform/Command.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

TdaFindReplaceDialog::TdaFindReplaceDialog(bool Replacing, TFindOptions Options, QWidget* parent)
    : QDialog(parent), FReplacing(Replacing)
{
    setObjectName(Replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(Replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);

    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    // A long selection is searched as it is, never cut to the edit's default limit.
    FindEdit->setMaxLength(std::numeric_limits<int>::max());
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(FindEdit);
    auto* grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    // Only the replace dialog creates ReplaceEdit and the two replace buttons. In the find dialog
    // they stay null, which ReplaceText, SetReplaceText and UpdateButtons check.
    if (Replacing) {
        ReplaceEdit = new QLineEdit(this);
        ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
        ReplaceEdit->setMaxLength(std::numeric_limits<int>::max());
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        replaceLabel->setBuddy(ReplaceEdit);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(ReplaceEdit, 1, 1);
    }
    WholeWordCheck = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    WholeWordCheck->setObjectName(QStringLiteral("WholeWordCheck"));
    MatchCaseCheck = new QCheckBox(QStringLiteral("Match &case"), this);
    MatchCaseCheck->setObjectName(QStringLiteral("MatchCaseCheck"));
    DirectionGroup = new QGroupBox(QStringLiteral("Direction"), this);
    DirectionGroup->setObjectName(QStringLiteral("DirectionGroup"));
    auto* up = new QRadioButton(QStringLiteral("&Up"), DirectionGroup);
    up->setEnabled(false);   // the search always goes down
    auto* down = new QRadioButton(QStringLiteral("&Down"), DirectionGroup);
    down->setChecked(true);
    auto* dir = new QHBoxLayout(DirectionGroup);
    dir->addWidget(up);
    dir->addWidget(down);

    auto* checks = new QVBoxLayout;
    checks->addWidget(WholeWordCheck);
    checks->addWidget(MatchCaseCheck);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(checks);
    optionsRow->addWidget(DirectionGroup);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(optionsRow);
    left->addStretch(1);

    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Auto-default is off on every button, so Enter keeps going to the one default button,
        // Find Next, whichever button has focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    FindNextButton = button("FindNextButton", QStringLiteral("&Find Next"));
    FindNextButton->setDefault(true);
    // Find Next passes no flags, Replace passes frReplace and Replace All passes frReplace |
    // frReplaceAll.
    connect(FindNextButton, &QPushButton::clicked, this, [this] { Press(0); });
    if (Replacing) {
        ReplaceButton = button("ReplaceButton", QStringLiteral("&Replace"));
        ReplaceAllButton = button("ReplaceAllButton", QStringLiteral("Replace &All"));
        connect(ReplaceButton, &QPushButton::clicked, this, [this] { Press(frReplace); });
        connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { Press(frReplace | frReplaceAll); });
    }
    CancelButton = button("CancelButton", QStringLiteral("Cancel"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch(1);

    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addLayout(buttons);

    connect(FindEdit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // textChanged only fires on later edits, so UpdateButtons runs once here; an empty starting
    // text leaves the action buttons disabled.
    SetOptions(Options);
    UpdateButtons();
}

TFindOptions TdaFindReplaceDialog::Options() const
{
    // Starts from the stored flags, so frHideUpDown and the last button's flags survive, then adds
    // the checks. For example, after Replace All with Match case checked, the result holds
    // frReplace | frReplaceAll | frMatchCase, plus frHideUpDown if it was set.
    TFindOptions o = FHidden | FPressed;
    if (MatchCaseCheck->isChecked())
        o |= frMatchCase;
    if (WholeWordCheck->isChecked())
        o |= frWholeWord;
    return o;
}

void TdaFindReplaceDialog::SetOptions(TFindOptions Options)
{
    MatchCaseCheck->setChecked(Options & frMatchCase);
    WholeWordCheck->setChecked(Options & frWholeWord);
    // Only frHideUpDown and the two button flags are kept; any other flag passed in is absent from
    // a later Options().
    FHidden = Options & frHideUpDown;
    FPressed = Options & (frReplace | frReplaceAll);
    DirectionGroup->setVisible(!(Options & frHideUpDown));
}

QString TdaFindReplaceDialog::FindText() const { return FindEdit->text(); }

void TdaFindReplaceDialog::SetFindText(const QString& Text) { FindEdit->setText(Text); }

QString TdaFindReplaceDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }

void TdaFindReplaceDialog::SetReplaceText(const QString& Text)
{
    if (ReplaceEdit)
        ReplaceEdit->setText(Text);
}

void TdaFindReplaceDialog::UpdateButtons()
{
    // A non-null ReplaceButton means the replace dialog, where ReplaceAllButton exists too.
    const bool any = !FindEdit->text().isEmpty();
    FindNextButton->setEnabled(any);
    if (ReplaceButton) {
        ReplaceButton->setEnabled(any);
        ReplaceAllButton->setEnabled(any);
    }
}

void TdaFindReplaceDialog::Press(TFindOptions Button)
{
    // An empty find text fires nothing and leaves the pressed flags unchanged.
    if (FindEdit->text().isEmpty())
        return;
    // Stored before the callback so Options() inside the handler reports this press. Any non-zero
    // value goes to OnReplace.
    FPressed = Button;
    RunCommand([&] {
        if (Button == 0) {
            if (OnFind)
                OnFind(this);
        } else if (OnReplace) {
            OnReplace(this);
        }
    });
}

void TdaFindReplaceDialog::hideEvent(QHideEvent* event)
{
    // The base handling runs first. OnClose then fires on every hide: Cancel, closing the window
    // or a hide() call.
    QDialog::hideEvent(event);
    if (OnClose)
        RunCommand([this] { OnClose(this); });
}
