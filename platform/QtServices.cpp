#include "platform/QtServices.h"
#include "platform/HelpWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimeZone>

namespace {
QWidget* ActiveWindow() { return QApplication::activeWindow(); }

QString Title() { return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Brevin") : QApplication::applicationDisplayName(); }

// Message texts use CR (sometimes CR LF) for line breaks.
QString Lines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}

void TQtServices::ErrorBox(const QString& text)
{
    QMessageBox::critical(ActiveWindow(), Title(), Lines(text));
}

void TQtServices::ShowMessage(const QString& text)
{
    QMessageBox::information(ActiveWindow(), Title(), Lines(text));
}

int TQtServices::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    QMessageBox box(ActiveWindow());
    switch (type) {
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QStringLiteral("Warning")); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QStringLiteral("Error")); break;
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); box.setWindowTitle(QStringLiteral("Information")); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(QStringLiteral("Confirm")); break;
    case TMsgDlgType::mtCustom: box.setWindowTitle(Title()); break;
    }
    box.setText(Lines(text));
    struct B { unsigned bit; QMessageBox::StandardButton qt; int result; };
    static const B map[] = {
        {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore}, {mbAll, QMessageBox::YesToAll, mrAll},
    };
    for (const auto& b : map)
        if (buttons & b.bit)
            box.addButton(b.qt);
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    box.exec();
    auto pressed = box.standardButton(box.clickedButton());
    for (const auto& b : map)
        if (b.qt == pressed)
            return b.result;
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

bool TQtServices::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    QString v = QInputDialog::getText(ActiveWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = v;
    return ok;
}

QStringList TQtServices::OpenFiles(const QString& title, const QString& filter, const QString& dir, bool multiSelect)
{
    if (multiSelect)
        return QFileDialog::getOpenFileNames(ActiveWindow(), title, dir, QtFileFilter(filter));
    QString f = QFileDialog::getOpenFileName(ActiveWindow(), title, dir, QtFileFilter(filter));
    return f.isEmpty() ? QStringList() : QStringList{f};
}

QString TQtServices::SaveFile(const QString& title, const QString& filter, const QString& dir, const QString& fileName)
{
    QString start = dir;
    if (!fileName.isEmpty())
        start = dir.isEmpty() ? fileName : dir + QLatin1Char('/') + fileName;
    return QFileDialog::getSaveFileName(ActiveWindow(), title, start, QtFileFilter(filter));
}

void TQtServices::Beep() { QApplication::beep(); }

void TQtServices::SetWaitCursor(bool on)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TQtServices::ShowHelp(int context) { THelpWindow::ShowContext(context); }

TDateTime TQtServices::Now() { return DateTimeFromQt(QDateTime::currentDateTime()); }

void TQtServices::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TDateTime DateTimeFromQt(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    TDateTime date = EncodeDate(d.year(), d.month(), d.day());
    TDateTime time = EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
    return date + time;
}
