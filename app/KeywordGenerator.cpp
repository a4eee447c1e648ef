/*
 * Shows a keyword generator form modally, seeded with the run's check count, noise words and file,
 * then copies the chosen and noise words back into the run.
 */
#include "app/KeywordGenerator.h"
#include "composer/KeywordGeneratorRun.h"
#include "toolkit/KWGenForm.h"

void RunKeywordGenerator(QWidget* owner, TKeywordGeneratorRun& run)
{
    TKWGenForm form(owner);
    form.BodyCheckCount = run.BodyCheckCount;
    if (!run.NoiseWords.isEmpty())
        form.NoiseWords = TStringList(run.NoiseWords);
    form.GenerateKeyWords(run.FileName);
    form.exec();
    run.ChosenWords = form.ChosenWords.ToQStringList();
    run.NoiseWords = form.NoiseWords.ToQStringList();
}
