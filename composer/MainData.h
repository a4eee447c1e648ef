#pragma once
// The main window's data: the database session, the database connection and the query
// components the main window opens at start. FormCreate calls Open(); a failure there is
// shown and the window opens all the same, with every data command refusing cleanly.
#include <QObject>
#include <QString>

class TMainData : public QObject {
    Q_OBJECT
public:
    explicit TMainData(QObject* owner);
    ~TMainData() override;

    // Session, database and the start-up queries, in their order. Throws on failure.
    void Open();
    bool IsOpen() const { return FOpen; }
    // Throws a clear exception when the database is not open (for data commands).
    void RequireOpen() const;

    QString NetDir() const;
    QString PrivDir() const;

private:
    bool FOpen = false;
};
