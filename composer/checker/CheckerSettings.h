#pragma once
// Where the checker's inputs come from outside the pages: its settings row (SRCONFIG, the
// site's row or else 'Default') and the noise-word list "srexclude.txt" in the program home.
#include "composer/checker/ReadinessChecker.h"

class TDataSet;
class TQuery;

namespace CheckerSettings {

// The current row of `row` (all values missing when the dataset is empty).
TCheckerSettings FromRow(const TDataSet& row);

// Opens `query` (qSRSettings, parameter VQSite) for `site`, and for 'Default' when the site
// has no row; fills `settings` (all values missing when neither has one). A database error
// answers false (the report then says the settings could not be read). The query is left
// closed.
bool Read(TQuery& query, const QString& site, TCheckerSettings& settings);

// The noise-word file of a program home.
QString NoiseWordsPath(const QString& programDir);
// Its words, one a line; empty when there is no such file. EInOutError when it cannot be read.
QStringList ReadNoiseWords(const QString& programDir);

} // namespace CheckerSettings
