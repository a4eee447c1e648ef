// The spell-check component: properties, the dictionary it opens and the dialog it owns.
// The check itself is in SpellCheck.cpp, typed-word checking in TypedWord.cpp.
#include "spell/SpellDlg.h"

#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "spell/Dictionary.h"
#include "spell/MSSpellDlg.h"
#include "spell/ShippedDictionary.h"
#include "spell/SpellTexts.h"
#include "spell/W96SpellDlg.h"
#include "spell/WPSpellDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {
// The dictionary object the spell-check components made (the process has one at most).
std::unique_ptr<TDictionary>& OwnedDictionary() {
    // This is created on first use and destroyed at process exit; OpenDictionary fills it only
    // when no dictionary is current, and FreeDictionary empties it.
    static std::unique_ptr<TDictionary> dictionary;
    return dictionary;
}

// A name containing '/' is used as given; otherwise HomeFile puts it under the program home, so
// "user.dic" becomes ProgramHome::Path() + "user.dic".
bool HasFolder(const QString& name) { return name.contains(QLatin1Char('/')); }

QFont DefaultFont() {
    QFont f = QApplication::font();
    f.setPointSize(8);
    f.setBold(true);
    return f;
}
}

// This counts the TCheckCount objects alive across all components; while it is above zero,
// FreeDictionary keeps the dictionary.
int TSpellDlg::FChecksRunning = 0;

TSpellDlg::TSpellDlg(QObject* owner) : TComponent(owner), FFont(DefaultFont()) {
    SetDialogStyle(dtWordPerfect);
    // Runs after the dialog exists, so the count also reaches the dialog.
    SetSuggestions(10);
}

TSpellDlg::~TSpellDlg() {
    // Windows disabled for a forced-modal check are enabled again before the component goes away.
    EnableWindows();
    FreeDictionary();
    delete FDialog.data();
}

// --- Properties ---

void TSpellDlg::SetAccentIcons(TAccentSet accents) {
    FAccentIcons = accents;
    if (FDialog) FDialog->ShowAccents(accents);
}

void TSpellDlg::SetExclusionList(const QString& name) {
    FExclusionList = name;
    if (TDictionary* d = TDictionary::Current(); d && !name.isEmpty()) d->LoadExclusionList(HomeFile(name));
}

void TSpellDlg::SetHelpContext(int context) {
    FHelpContext = context;
    if (FDialog) FDialog->SetHelpContextNumber(context);
}

void TSpellDlg::SetLabelLanguage(TLanguages language) {
    FLabelLanguage = language;
    if (FDialog) FDialog->SetLanguage(language);
}

void TSpellDlg::SetSuggestions(int count) {
    if (count <= 0) {
        Services().MessageDlg(QStringLiteral("Invalid number of suggestions."), TMsgDlgType::mtInformation, mbOK);
        // A zero or negative count is reported and becomes 1; counts above 255 are capped, so 300
        // becomes 255.
        count = 1;
    }
    FSuggestions = std::min(count, 255);
    if (FDialog) FDialog->SetSuggestionCount(FSuggestions);
}

// --- Dialog ---

void TSpellDlg::SetDialogStyle(TDialogTypes style) {
    FDialogStyle = style;
    QWidget* ownerWindow = qobject_cast<QWidget*>(Owner());
    // The dialog belongs to the owner's top-level window; an owner that is not a widget gives a
    // dialog with no parent.
    if (ownerWindow) ownerWindow = ownerWindow->window();
    TAbsSpellDialog* dialog = nullptr;
    switch (style) {
    case dtWordPerfect: dialog = new TWPSpellDlg(ownerWindow); break;
    case dtMSWord: dialog = new TMSSpellDlg(ownerWindow); break;
    case dtWordPro96: dialog = new TW96SpellDlg(ownerWindow); break;
    }
    UseDialog(dialog);
}

void TSpellDlg::UseDialog(TAbsSpellDialog* dialog) {
    if (FDialog == dialog) return;
    TAbsSpellDialog* old = FDialog;
    FDialog = dialog;
    if (old) {
        // A check waiting on the old dialog reads its disappearance as Close.
        old->hide();
        // The old dialog is deleted once control is back in an event loop, not while a caller
        // further up the stack may still be using it.
        old->deleteLater();
    }
    ConfigureDialog();
}

// Copies the component's properties into a newly made dialog, so they survive a change of style.
void TSpellDlg::ConfigureDialog() {
    if (!FDialog) return;
    if (!FShowGlyphs) FDialog->RemoveGlyphs();
    FDialog->setFont(FFont);
    FDialog->SetLanguage(FLabelLanguage);
    FDialog->SetHelpContextNumber(FHelpContext);
    FDialog->ShowAccents(FAccentIcons);
    FDialog->SetSuggestionCount(FSuggestions);
}

// --- Dictionary ---

QString TSpellDlg::HomeFile(const QString& name) const {
    return HasFolder(name) ? name : ProgramHome::Path() + name;
}

QString TSpellDlg::DictionaryFolder() const {
    QString path = FDictionaryPath;
    // An empty path or "APPLICATIONPATH" (in any case) means the program home; any other path gets
    // a trailing '/', so "C:/dicts" becomes "C:/dicts/".
    if (path.isEmpty() || path.compare(QLatin1String("APPLICATIONPATH"), Qt::CaseInsensitive) == 0)
        return ProgramHome::Path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QString TSpellDlg::DictionaryFile() const {
    if (QFileInfo(FDictionaryName).isAbsolute()) return FDictionaryName;
    return DictionaryFolder() + FDictionaryName;
}

bool TSpellDlg::OpenDictionary() {
    if (FDictionaryName.isEmpty())
        FDictionaryName = SpellText(SpellTexts(FDictionaryType).DictionaryBase).toUpper() + QStringLiteral(".DCT");
    if (!TDictionary::Current()) OwnedDictionary() = std::make_unique<TDictionary>();
    TDictionary* d = TDictionary::Current();
    // The program home's copy of a shipped dictionary is brought up to this program's.
    ShippedDictionary::Renew(DictionaryFile());
    if (!d->OpenDictionary(DictionaryFile())) {
        // The owned dictionary goes only when no check is running.
        FreeDictionary();
        return false;
    }
    // The lists are read again at every opening; words added and not yet saved go first,
    // and when they cannot be saved the list in memory is kept rather than read over.
    bool keepWords = false;
    if (d->IsDirty()) {
        try {
            d->SaveUserDictionary();
        } catch (const std::exception& e) {
            Services().ErrorBox(ExceptionText(e));
            keepWords = true;
        }
    }
    if (!keepWords && !FUserDictionary.isEmpty()) d->OpenUserDictionary(HomeFile(FUserDictionary));
    if (!FExclusionList.isEmpty()) d->LoadExclusionList(HomeFile(FExclusionList));
    if (!FAutoCorrectList.isEmpty()) LoadAutoCorrectList();
    return true;
}

bool TSpellDlg::EnsureDictionary() {
    QString failure;
    try {
        if (OpenDictionary()) return true;
        // A false return and an exception end the same way: a message, the dialog closed, windows
        // enabled again, and the dictionary freed.
        failure = QStringLiteral("Error opening dictionary ") + DictionaryFile();
    } catch (const std::exception& e) {
        failure = ExceptionText(e);
    }
    Services().ErrorBox(failure);
    CloseDialog();
    FreeDictionary();
    return false;
}

void TSpellDlg::FreeDictionary() {
    if (FChecksRunning == 0) OwnedDictionary().reset();
}

void TSpellDlg::LoadAutoCorrectList() {
    QString file = HomeFile(FAutoCorrectList);
    // If the name is not found, the file name alone is tried in the dictionary folder, so
    // "lists/auto.txt" becomes DictionaryFolder() + "auto.txt".
    if (!QFileInfo(file).isFile()) file = DictionaryFolder() + QFileInfo(FAutoCorrectList).fileName();
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly)) {
        Services().ErrorBox(FAutoCorrectList + QStringLiteral(" file not found."));
        return;
    }
    // Lines are split on '\n' only; a trailing '\r' is removed by trimmed() below.
    const QStringList lines = DecodeText(in.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // indexOf gives -1 for a line without '=' and 0 for a line starting with it, and both are
        // skipped. For example, "teh = the" maps the key "teh" to "the".
        if (eq <= 0) continue;
        const QString wrong = line.left(eq).trimmed();
        const QString right = line.mid(eq + 1).trimmed();
        if (wrong.isEmpty() || right.isEmpty()) continue;
        const QString key = wrong.toLower();
        // An entry already present wins, so an earlier line for the same word is kept over later
        // ones.
        if (!FReplaceAll.contains(key)) FReplaceAll.insert(key, right);
    }
}

bool TSpellDlg::IsWord(const QString& word) {
    // Opens the dictionary on demand; if it still cannot be had, every word counts as unknown.
    if (!TDictionary::Current()) OpenDictionary();
    TDictionary* d = TDictionary::Current();
    return d && d->IsWord(word);
}
