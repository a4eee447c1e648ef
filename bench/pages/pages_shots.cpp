// Renders the tag pages of the main window with one file's values to PNG files, over a
// temporary program home: page 3 (keywords, description, title), page 4 (options), page 5
// (PICS, links, revisit), page 7's "Analysis" after a check and its "Setup":
// pages_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"
#include "platform/db/Field.h"
#include "spell/DBEnterEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
void Save(QWidget& window, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    QTemporaryDir web;
    ProgramHome::SetPath(home.path());
    const QString file = web.filePath(QStringLiteral("garden-tools.html"));
    {
        QFile page(file);
        page.open(QIODevice::WriteOnly);
        page.write("<html><head><title>Garden Tools</title></head>\n<body>\n<h1>Garden tools for every season</h1>\n"
                   "<p>Spades, rakes and hoes: our garden tools are made to last. Every garden needs a good spade.</p>\n"
                   "<p>Order garden tools online and pick them up in the shop.</p>\n</body></html>\n");
    }
    TForm1 form;
    form.resize(820, 600);
    TMainData* d = form.Data();
    const QString site = QStringLiteral("www.example.org");
    d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                              "VALUES (:s, 'Company pages', 'Ann Lee', '2026-01-12', 0)"),
                    {{"s", site}});
    for (const char* table : {"TagMain", "TagKeyWords", "DefaultTagSettings", "DefaultKeySettings"})
        if (QString::fromLatin1(table).startsWith(QLatin1String("Tag")))
            d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)").arg(QLatin1String(table)),
                            {{"s", site}, {"f", file}});
    d->RunStatement(*d->qafile, QStringLiteral("UPDATE TagMain SET Description = :d"),
                    {{"d", QStringLiteral("Garden tools for every season: spades, rakes and hoes made to last, "
                                          "ordered online and picked up in the shop.")}});
    const char* keywords[] = {"garden tools", "spades", "rakes", "hoes", "garden", "shop", "online", "", "", ""};
    for (int i = 0; i < 10; ++i)
        d->RunStatement(*d->qafile, QStringLiteral("UPDATE TagKeyWords SET \"Key Word %1\" = :k").arg(i + 1),
                        {{"k", QString::fromLatin1(keywords[i]).isEmpty() ? QVariant() : QVariant(QString::fromLatin1(keywords[i]))}});
    d->RunStatement(*d->qafile,
                    QStringLiteral("INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\", Generator, Sbots, Rating, "
                                   "Distribution, \"Site Classification\", Copyright, Author, Language, Replyto, refresh, "
                                   "BullDate, BullText, Expires, RSAC, SSURF, WEBURBIA, LINK, REL) VALUES (:s, :f, "
                                   "'Brevin 2.5', 'index,follow', 'General', 'Global', 'Shopping', 'Example Ltd.', 'Ann Lee', "
                                   "'en-us', 'webmaster@example.org', '300', '2026-03-15', 'Spring catalogue is out', "
                                   "'Tue, 30 Jun 2026 12:00:00 GMT', "
                                   "'(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0 s 0 v 0 l 0))', "
                                   "'(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1))', "
                                   "'(PICS-1.1 \"http://www.weburbia.com/safe/ratings.htm\" l r (s 0))', "
                                   "'/help/index.html', '/contents.html')"),
                    {{"s", site}, {"f", file}});
    form.Button27Click();
    form.show();
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(0, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();
    form.Titlebox->setText(QStringLiteral("Garden Tools - Example Ltd."));
    form.activateWindow();
    QApplication::setActiveWindow(&form);

    form.PageControl1->setCurrentWidget(form.TabSheet1);
    form.DBEnterEdits[7]->setFocus();
    Save(form, out + QStringLiteral("/keywords.png"));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.daDBEdit3->setFocus();
    Save(form, out + QStringLiteral("/options.png"));
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.Edit2->setFocus();
    Save(form, out + QStringLiteral("/other.png"));

    form.PageControl1->setCurrentWidget(form.TabSheet12);
    form.PageControl3->setCurrentWidget(form.TabSheet13);
    form.Button31Click();
    Save(form, out + QStringLiteral("/analysis.png"));
    form.Clearpost->verticalScrollBar()->setValue(form.Clearpost->verticalScrollBar()->maximum() * 3 / 4);
    Save(form, out + QStringLiteral("/analysis_scrolled.png"));

    form.PageControl3->setCurrentWidget(form.TabSheet14);
    form.Memo2->setPlainText(QStringLiteral("the\nand\nof\nfor\nour"));
    Save(form, out + QStringLiteral("/setup.png"));
    return 0;
}
