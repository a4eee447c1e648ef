#pragma once
// A list view over a real SQLite-backed query, for list-view tests.
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/db/DataSource.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"

#include <QApplication>

class ListViewTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        View = std::make_unique<TDBListView>();
        View->resize(400, 300);
    }
    void TearDown() override
    {
        View.reset();
        Q.reset();
        DbTest::TearDown();
    }
    // Opens `sql` under the list view (LoadAllRecords, report view unless told otherwise).
    void OpenList(const QString& sql, bool live = false)
    {
        Q = Query(sql, live);
        Src.SetDataSet(Q.get());
        View->SetDataSource(&Src);
        Q->Open();
        QApplication::processEvents();
    }
    // The "N" value of the record a bookmark names (the dataset is left there).
    int NOf(const QString& bookmark)
    {
        Q->GotoBookmark(bookmark.toLatin1());
        return int(Q->FieldByName(QStringLiteral("N"))->AsInteger());
    }
    std::vector<int> SelectedNs()
    {
        std::vector<int> out;
        const TBookmark back = Q->GetBookmark();
        for (int i = 0; i < View->SelectedRows().Count(); ++i)
            out.push_back(NOf(View->SelectedRows().Items(i)));
        Q->GotoBookmark(back);
        return out;
    }

    TScriptedScope Scripted;
    TDataSource Src;
    std::unique_ptr<TQuery> Q;
    std::unique_ptr<TDBListView> View;
};
