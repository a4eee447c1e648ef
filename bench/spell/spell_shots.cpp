// Renders the spelling dialogs as the user meets them, each during a real check of a text
// with a misspelt word, and the word-count window, to PNG files: spell_shots <folder>.
#include "platform/ProgramHome.h"
#include "spell/MSSpellDlg.h"
#include "spell/NewListBox.h"
#include "spell/SpellDlg.h"
#include "spell/WordForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {
void Save(QWidget* w, const QString& file) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    w->grab().save(file);
    std::printf("%s %dx%d\n", qPrintable(file), w->width(), w->height());
}

// Checks `text` in the given look; when the dialog shows `word`, saves it and closes it.
void ShotOfCheck(TDialogTypes look, TAccentSet accents, const QString& text, const QString& word, const QString& file) {
    QWidget window;
    window.resize(480, 200);
    auto* edit = new QPlainTextEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    edit->setPlainText(text);
    window.show();
    TSpellDlg spell(&window);
    spell.SetDictionaryName(QStringLiteral("brevin.dct"));
    spell.SetUserDictionary(QStringLiteral("CUSTOM.DCT"));
    spell.SetSuggestions(15);
    spell.SetDialogStyle(look);
    spell.SetAccentIcons(accents);
    spell.SetShowCompletedDialog(false);
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        TAbsSpellDialog* d = spell.Dialog();
        if (!d || !d->isVisible() || d->lstSuggest->count() == 0) return;
        user.stop();
        Save(d, file);
        d->btnClose->click();
    });
    user.start();
    spell.CheckEdit(edit);
}
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    ProgramHome::Ensure();

    const QString text = QStringLiteral("<p>We recieve your mesage and will anwser soon.</p>");
    ShotOfCheck(dtWordPerfect, acSpanish, text, QStringLiteral("recieve"), out + "/spell_wordperfect.png");
    ShotOfCheck(dtMSWord, acSpanish, text, QStringLiteral("recieve"), out + "/spell_msword.png");
    ShotOfCheck(dtWordPro96, acSpanish, text, QStringLiteral("recieve"), out + "/spell_wordpro96.png");
    ShotOfCheck(dtWordPerfect, 0, text, QStringLiteral("recieve"), out + "/spell_wordperfect_noaccents.png");
    ShotOfCheck(dtMSWord, 0, text, QStringLiteral("recieve"), out + "/spell_msword_noaccents.png");
    ShotOfCheck(dtWordPro96, 0, text, QStringLiteral("recieve"), out + "/spell_wordpro96_noaccents.png");

    // The look the program uses, at a word whose first sound is spelt another way and at a
    // name typed in lower case.
    ShotOfCheck(dtMSWord, 0, QStringLiteral("<p>Our fonetic alphabet.</p>"), QStringLiteral("fonetic"),
                out + "/spell_msword_first_sound.png");
    ShotOfCheck(dtMSWord, 0, QStringLiteral("<p>Due in febuary.</p>"), QStringLiteral("febuary"),
                out + "/spell_msword_name.png");

    // The word-count window after counting a page.
    QPlainTextEdit page;
    page.setPlainText(QStringLiteral("<p>The quick brown fox jumps over the lazy dog. The dog sleeps.</p>"));
    TSpellDlg spell;
    spell.SetSupportHTML(true);
    int total = 0, unique = 0;
    spell.CountEditWords(&page, total, unique);
    Save(TWordForm::Instance(), out + "/spell_wordcount.png");
    return 0;
}
