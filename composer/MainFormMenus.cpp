// The main window's menu bar and the two list pop-up menus.
#include "composer/MainForm.h"
#include "platform/Command.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {
// Creates a menu entry named `name`; `handler` runs through the command wrapper.
QAction* Entry(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler = {},
               const QKeySequence& shortcut = {})
{
    // The object name is set so the action can be found by name; the returned pointer is also kept
    // by callers that need to change the entry later.
    auto* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // An entry made without a handler is shown disabled. Passing an empty lambda, as Get Meta Tags
    // on File Select does, keeps an entry enabled with no action of its own.
    if (handler)
        QObject::connect(a, &QAction::triggered, menu, [handler] { RunCommand(handler); });
    else
        a->setEnabled(false); // its window comes with a later part of the program
    return a;
}

// The context number is captured by value, so each help entry opens its own topic: Help(12) opens
// Overview & Features.
std::function<void()> Help(int context)
{
    return [context] { Services().ShowHelp(context); };
}
}

// Builds the menu bar and stores each action in a member. This must run before GetDefaults, which
// sets GetMetaTagsonFileSelect1's check mark through that pointer.
void TForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    SaveKeywords1 = Entry(file, "SaveKeywords1", QStringLiteral("Save &Keywords"), [this] { savekeywdsClick(); });
    SaveOptions1 = Entry(file, "SaveOptions1", QStringLiteral("Save &Options"), [this] { saveoptClick(); });
    // Enabled once one file is selected.
    SaveKeywords1->setEnabled(false);
    SaveOptions1->setEnabled(false);
    // Its check state is what GetDefaults restores from readhtml and SetDefaults writes back.
    GetMetaTagsonFileSelect1 = Entry(file, "GetMetaTagsonFileSelect1", QStringLiteral("Get Meta Tags on File Select"), [] {});
    GetMetaTagsonFileSelect1->setCheckable(true); // toggles its own check mark
    Setcurrentsettingsasdefault1 = Entry(file, "Setcurrentsettingsasdefault1", QStringLiteral("Set current settings as default"),
                                         [this] { SetDefaults(); });
    file->addSeparator();
    Exit1 = Entry(file, "Exit1", QStringLiteral("E&xit"), [this] { close(); });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1"));
    Tables1 = Entry(tools, "Tables1", QStringLiteral("Ta&bles"), [this] { Tables1Click(); });
    HTMLEditor1 = Entry(tools, "HTMLEditor1", QStringLiteral("HTML Editor (Open Current HTML File)"), [this] { HTMLEditor1Click(); });
    DublinCoreImportExportUtility1 = Entry(tools, "DublinCoreImportExportUtility1", QStringLiteral("&Dublin Core Import/Export Utility"),
                                           [this] { DublinCoreImportExportUtility1Click(); });
    // No handler is given, so Entry leaves this entry disabled.
    PointerFileConfiguration1 = Entry(tools, "PointerFileConfiguration1", QStringLiteral("&Pointer File Configuration"));
    WebmastersToolkit1 = Entry(tools, "WebmastersToolkit1", QStringLiteral("Webmasters Toolkit"),
                               [this] { WebmastersToolkit1Click(); });
    // Enabled only when an opener was handed over before the menus were built;
    // SetWebmastersToolkit updates the entry when the opener comes later, so either order works.
    WebmastersToolkit1->setEnabled(bool(FWebmastersToolkit));

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("Reports1"));
    AllSitesFileReport1 = Entry(reports, "AllSitesFileReport1", QStringLiteral("All - Sites File Report"),
                                [this] { AllSitesFileReport1Click(); });
    AllSiteDefaults1 = Entry(reports, "AllSiteDefaults1", QStringLiteral("All - Site Defaults"), [this] { AllSiteDefaults1Click(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    // F1 opens help context 1; About below takes Shift+F1.
    HelpContents1 = Entry(help, "HelpContents1", QStringLiteral("Help &Contents"), Help(1), QKeySequence(Qt::Key_F1));
    OverviewFeatures1 = Entry(help, "OverviewFeatures1", QStringLiteral("Overview && Features"), Help(12));
    // The object name differs from the member name, so a lookup by name must use
    // MetaTagsSupportedByBrevin1.
    MetaTagsSupported1 = Entry(help, "MetaTagsSupportedByBrevin1", QStringLiteral("Meta Tags Supported By Brevin"), Help(9));
    GettingStartedExample1 = Entry(help, "GettingStartedExample1", QStringLiteral("Getting Started Example"), Help(8));
    WebSitePromotion1 = Entry(help, "WebSitePromotion1", QStringLiteral("Web Site Promotion"), Help(10));
    TheMainMenu1 = Entry(help, "TheMainMenu1", QStringLiteral("The Main Menu"), Help(100));
    help->addSeparator();
    ShowDatabaseSettings1 = Entry(help, "ShowDatabaseSettings1", QStringLiteral("Show Database Settings"),
                                  [this] { ShowDatabaseSettings1Click(); });
    GettingSupport1 = Entry(help, "GettingSupport1", QStringLiteral("Getting Support"), Help(11));
    help->addSeparator();
    About1 = Entry(help, "About1", QStringLiteral("&About"), [this] { About1Click(); }, QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

void TForm1::BuildPopupMenus()
{
    // Parented to the main window, so Qt deletes both pop-ups with it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // These entries have no handler, so they are disabled, and their actions are not kept in
    // members.
    Entry(PopupMenu1, "Add1", QStringLiteral("Add ..."));
    Entry(PopupMenu1, "Properties1", QStringLiteral("Properties"));
    Entry(PopupMenu1, "Remove1", QStringLiteral("Remove"));
    Entry(PopupMenu1, "Refresh1", QStringLiteral("Refresh"));
    PopupMenu1->addSeparator();
    LargeIcons1 = Entry(PopupMenu1, "LargeIcons1", QStringLiteral("Large Icons"), [this] { ApplyDomainViewStyle(0); });
    SmallIcons1 = Entry(PopupMenu1, "SmallIcons1", QStringLiteral("Small Icons"), [this] { ApplyDomainViewStyle(1); });
    List1 = Entry(PopupMenu1, "List1", QStringLiteral("List"), [this] { ApplyDomainViewStyle(2); });
    Details1 = Entry(PopupMenu1, "Details1", QStringLiteral("Details"), [this] { ApplyDomainViewStyle(3); });
    // No action group is used, so checking one view entry does not by itself uncheck the others.
    // LargeIcons1 starts checked, matching style 0.
    for (QAction* a : {LargeIcons1, SmallIcons1, List1, Details1})
        a->setCheckable(true);
    LargeIcons1->setChecked(true);
    PopupMenu1->addSeparator();
    Entry(PopupMenu1, "Next1", QStringLiteral("Next"));

    // Every entry of the second pop-up is made without a handler, so all seven are disabled.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Entry(PopupMenu2, "AddFiles1", QStringLiteral("Add Files ..."));
    Entry(PopupMenu2, "SelectAll1", QStringLiteral("Select All"));
    Entry(PopupMenu2, "ClearAll1", QStringLiteral("Clear All"));
    Entry(PopupMenu2, "Restore1", QStringLiteral("Restore"));
    Entry(PopupMenu2, "Refresh2", QStringLiteral("Refresh"));
    Entry(PopupMenu2, "Remove2", QStringLiteral("Remove"));
    Entry(PopupMenu2, "Next2", QStringLiteral("Next"));
}
