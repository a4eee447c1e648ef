// Page 3's "Key Words" opens the real keyword generator window on the selected page; the
// words ticked there are merged into the keyword fields.
#include "app/Startup.h"
#include "composer/MainForm.h"
#include "spell/DBEnterEdit.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/WidgetEvents.h"
#include "toolkit/KWGenForm.h"

#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace sites_test;

TEST(KeywordGenerator, KeyWordsOpensTheGeneratorAndMergesTheTickedWords)
{
    TTempHome home;
    TScriptedScope scope;
    QTemporaryDir web;
    TStartedWindows w = StartBrevin();
    TForm1& form = *w.Main;
    AddDomain(form, QStringLiteral("site.org"));
    const QString page = web.filePath(QStringLiteral("page.html"));
    const QByteArray bytes = "<html><head><title>t</title></head><body><p>c b c b c zebra</p></body></html>\n";
    WriteFile(page, bytes);
    scope.S.OpenAnswers.push_back({page});
    form.Button19->click();
    Focus(form.DBListView2, ItemOf(form.DBListView2, page));
    form.Button24->click();
    ASSERT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    form.activateWindow();
    QApplication::setActiveWindow(&form);

    // Keyword edits "a", "", "b".
    for (const auto& [slot, text] : {std::pair{0, "a"}, std::pair{2, "b"}}) {
        widgettest::FocusTo(form.DBEnterEdits[slot]);
        widgettest::Type(form.DBEnterEdits[slot]->EditWidget(), QString::fromLatin1(text));
    }

    QStringList listed;
    int generatorCount = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* generator = qobject_cast<TKWGenForm*>(QApplication::activeModalWidget());
        if (!generator)
            return;
        poll.stop();
        generatorCount = generator->BodyCheckCount;
        auto* list = generator->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            listed << item->text(0);
            if (item->text(0) == QLatin1String("b") || item->text(0) == QLatin1String("c"))
                item->setCheckState(0, Qt::Checked);
        }
        generator->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        generator->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    poll.start(10);
    QTimer::singleShot(10000, [] {
        if (auto* m = QApplication::activeModalWidget())
            m->close();
    });
    form.SpeedButton9->click();   // returns once the generator has closed

    EXPECT_EQ(listed, (QStringList{"c", "b", "zebra"}));
    // 5000 handed over (CkAmt of the seeded settings), lowered to the body's length.
    EXPECT_EQ(generatorCount, bytes.indexOf("</body>") + 7 - bytes.indexOf("<body>"));
    // "a, b" with the new "c" (K = "a, b,c"), folded into the ten fields.
    QStringList fields;
    for (TDBEnterEdit* e : form.DBEnterEdits)
        fields << e->Text();
    EXPECT_EQ(fields, (QStringList{"a", "b", "c", "", "", "", "", "", "", ""}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
    EXPECT_TRUE(scope.S.Messages.contains("Key Words words were added to the keywords tag"));

    // Saved with "Next", the file's row holds them.
    form.savekeywds->click();
    EXPECT_EQ(Rows("SELECT \"Key Word 1\", \"Key Word 2\", \"Key Word 3\" FROM TagKeyWords"), QStringList{"a|b|c"});
}
