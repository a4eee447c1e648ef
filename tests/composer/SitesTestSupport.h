#pragma once
// Helpers for the domain and file page tests: rows of a table as text, modal dialogs driven
// once they show, and a domain added through the real "Add" dialog.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/AddSiteForm.h"
#include "controls/RadioGroup.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/data/QtPrint.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>


namespace sites_test {

// The rows of `sql` (bound `args`), each as its fields joined by '|'.
inline QStringList Rows(const QString& sql, const TSqlArgs& args = {})
{
    TQuery q;
    q.SetSessionName(QStringLiteral("ZazazaSession"));
    q.SetDatabaseName(QStringLiteral("zazaza"));
    q.SetSQLText(sql);
    for (const auto& [name, value] : args)
        q.ParamByName(name).SetValue(value);
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << q.Fields(i)->AsString();
        rows << fields.join(QLatin1Char('|'));
    }
    q.Close();
    return rows;
}

inline int Count(const QString& table, const QString& site)
{
    return int(Rows(QStringLiteral("SELECT * FROM %1 WHERE \"Zazaza Site\" = :site").arg(table),
                    {{QStringLiteral("site"), site}})
                   .size());
}

// Runs `fn` on the next modal dialog of type D once it is shown.
template <typename D>
void OnNextModal(std::function<void(D*)> fn)
{
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d)
            return;
        timer->stop();
        timer->deleteLater();
        fn(d);
    });
    timer->start();
}

// Adds a domain through page 1's "Add " button and the dialog.
inline void AddDomain(TForm1& form, const QString& name, const QString& owner = QString(), bool dublinCore = false,
                      const QString& description = QString())
{
    OnNextModal<TForm2>([=](TForm2* d) {
        d->Edit1->setText(name);
        d->Edit2->setText(owner);
        d->Memo1->setPlainText(description);
        d->RadioGroup1->SetItemIndex(dublinCore ? 1 : 0);
        if (d->Button1->isEnabled())
            d->Button1->click();
        if (d->isVisible())
            d->reject();
    });
    form.Button25->click();
}

// The list item whose first column reads `text`; -1 when none.
inline int ItemOf(TDBListView* view, const QString& text)
{
    for (int i = 0; i < view->ItemCount(); ++i)
        if (view->ItemText(i, 0) == text)
            return i;
    return -1;
}

// Makes `item` the list's current (and selected) item, as a click does.
inline void Focus(TDBListView* view, int item)
{
    view->View()->selectionModel()->setCurrentIndex(view->Model()->index(item, 0),
                                                    QItemSelectionModel::ClearAndSelect);
}

// Focuses the domain `name` in the list and presses "Next".
inline void SelectDomain(TForm1& form, const QString& name)
{
    const int item = ItemOf(form.DBListView1, name);
    if (item >= 0)
        Focus(form.DBListView1, item);
    form.Button28->click();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A main window on a temp home with domain "site.org" selected (page 2 showing) and a
// folder for its pages.
struct FilePage {
    TTempHome home;
    TScriptedScope scope;
    QTemporaryDir web;
    TForm1 form;

    explicit FilePage(bool dublinCore = false, bool pdfType = false)
    {
        AddDomain(form, QStringLiteral("site.org"), QStringLiteral("Ann"), dublinCore);
        if (pdfType)
            form.Data()->RunStatement(*form.Data()->qafile,
                                      "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag, HTTPPath) "
                                      "VALUES ('site.org', 'pdf', 'Description', 'http://site.org/files/')");
        SelectDomain(form, QStringLiteral("site.org"));
    }
    QString Web(const QString& name) const { return web.path() + QLatin1Char('/') + name; }
    // Writes the files and adds them through "Add Files".
    void Add(const QStringList& names)
    {
        QStringList paths;
        for (const QString& n : names) {
            if (!QFileInfo::exists(Web(n)))
                WriteFile(Web(n), "<html><head><title>" + n.toUtf8() + "</title></head><body>" + n.toUtf8() + "</body></html>\n");
            paths << Web(n);
        }
        scope.S.OpenAnswers.push_back(paths);
        form.Button19->click();
    }
    QStringList Shown() const
    {
        QStringList items;
        for (int i = 0; i < form.DBListView2->ItemCount(); ++i)
            items << form.DBListView2->ItemText(i, 0);
        return items;
    }
    void Select(const QStringList& names)
    {
        form.Button21->click();
        for (const QString& n : names) {
            const int item = ItemOf(form.DBListView2, n.startsWith(QLatin1Char('/')) ? n : Web(n));
            ASSERT_GE(item, 0) << n.toStdString();
            form.DBListView2->SetItemSelected(item, true);
        }
    }
    QStringList Files(const QString& table) const
    {
        QStringList files = Rows(QStringLiteral("SELECT \"Zazaza HTM File\" FROM %1 WHERE \"Zazaza Site\" = 'site.org'").arg(table));
        files.sort();
        return files;
    }
};

} // namespace sites_test
