#pragma once
// Where the head work reports to: progress texts (the status bar's hint panel), lines of the
// update log, and the date-and-time text those log lines carry. All are optional.
#include <QString>
#include <QStringList>
#include <functional>

class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    virtual void Progress(const QString& text) = 0;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Log(const QString& line) = 0;
};

// A log sink that keeps the lines (tests, the read commands, the update run).
class TLogLines : public ILogSink {
public:
    void Log(const QString& line) override { Lines << line; }
    QStringList Lines;
};

// A progress sink that keeps the texts.
class TProgressLines : public IProgressSink {
public:
    void Progress(const QString& text) override { Texts << text; }
    QStringList Texts;
};

// The main window's status bar: panel 0 state, 1 site, 2 file count, 3 hint.
class IStatusPanels {
public:
    virtual ~IStatusPanels() = default;
    virtual void SetPanel(int index, const QString& text) = 0;
};

// Status panels through a function (e.g. [bar](int i, const QString& t) { bar->SetPanel(i, t); }).
class TFunctionStatusPanels : public IStatusPanels {
public:
    explicit TFunctionStatusPanels(std::function<void(int, const QString&)> f) : FSet(std::move(f)) {}
    void SetPanel(int index, const QString& text) override { if (FSet) FSet(index, text); }
private:
    std::function<void(int, const QString&)> FSet;
};

struct THeadContext {
    QString CurrentFile;   // the file named in messages (the path being processed)
    IProgressSink* Progress = nullptr;
    ILogSink* Log = nullptr;
    std::function<QString()> NowText; // date and time for log lines; empty text when unset
    // Shaping for a write: a title without "</title>" then fails the page (EInvalidMetaTag)
    // instead of being logged, since the open title line would swallow the next tag.
    bool Writing = false;

    void Status(const QString& text) const { if (Progress) Progress->Progress(text); }
    void AddLog(const QString& line) const { if (Log) Log->Log(line); }
    QString Now() const { return NowText ? NowText() : QString(); }
};
