#pragma once
// Paper sizes by their Windows paper code (DMPAPER numbering, the value the control keeps in
// PaperSize and stores in forms) and Qt's page sizes.
#include <QList>
#include <QPageSize>
#include <QString>

struct TdaPaperSize {
    int Code;                      // DMPAPER value
    QPageSize::PageSizeId Id;
    const char* Name;
};

// Every paper the program knows, in code order.
const QList<TdaPaperSize>& PaperSizes();
// The page size of a paper code; an invalid QPageSize for an unknown code.
QPageSize PageSizeOfPaper(int Code);
// The paper code of a page size; 0 when it has none.
int PaperOfPageSize(const QPageSize& Size);
// Codes and names for the page setup's list.
QList<QPair<int, QString>> PaperChoices();
