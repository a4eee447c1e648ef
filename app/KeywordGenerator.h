#pragma once
// The keyword generator window run for the keywords page: the page's hand-over
// (TKeywordGeneratorRun) given to a TKWGenForm owned by the main window, shown modally,
// and its results handed back.
class QWidget;
struct TKeywordGeneratorRun;

void RunKeywordGenerator(QWidget* owner, TKeywordGeneratorRun& run);
