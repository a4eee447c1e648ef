#pragma once
// The main window on pages 3 to 7: a domain with files chosen through page 2, shown and
// active so that typing and focus changes take effect, and the rows as SQLite holds them.
#include "controls/edits/DBCustomEdit.h"
#include "spell/DBEnterEdit.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QTabWidget>

namespace tagpages_test {

using namespace sites_test;

struct TagPages : FilePage {
    TagPages()
    {
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QCoreApplication::processEvents();
    }
    // Selects the files on page 2 and presses its "Next".
    void Choose(const QStringList& names)
    {
        Select(names);
        form.Button24->click();
        QCoreApplication::processEvents();
    }
    void Page(QWidget* sheet)
    {
        form.PageControl1->setCurrentWidget(sheet);
        QCoreApplication::processEvents();
    }
    // Types `text` over what an edit shows, as a user does (the edit keeps the focus).
    void TypeInto(TCustomEdit* edit, const QString& text)
    {
        widgettest::FocusTo(edit);
        edit->SelectAll();
        if (text.isEmpty())
            widgettest::Key(edit->EditWidget(), Qt::Key_Delete);
        else
            widgettest::Type(edit->EditWidget(), text);
    }
    // Moves the focus off the edits (the title box of page 3 is a plain edit).
    void Leave() { widgettest::FocusTo(form.Titlebox); }
    // Every row of the file tables, for "nothing changed" checks.
    QStringList FileRows()
    {
        return Rows("SELECT * FROM TagMain ORDER BY \"Zazaza HTM File\"")
               + Rows("SELECT * FROM TagKeyWords ORDER BY \"Zazaza HTM File\"")
               + Rows("SELECT * FROM TagSettings ORDER BY \"Zazaza HTM File\"");
    }
    QString Stored(const QString& sql) { return Rows(sql).value(0); }
    void Run(const char* sql) { form.Data()->RunStatement(*form.Data()->qafile, QString::fromUtf8(sql)); }
};

} // namespace tagpages_test
