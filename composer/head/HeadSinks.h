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

struct THeadContext {
    QString CurrentFile;   // the file named in messages (the path being processed)
    IProgressSink* Progress = nullptr;
    ILogSink* Log = nullptr;
    std::function<QString()> NowText; // date and time for log lines; empty text when unset

    void Status(const QString& text) const { if (Progress) Progress->Progress(text); }
    void AddLog(const QString& line) const { if (Log) Log->Log(line); }
    QString Now() const { return NowText ? NowText() : QString(); }
};
