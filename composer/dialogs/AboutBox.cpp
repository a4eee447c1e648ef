/*
 * A modal about dialog: a heading label, a label with the build line and a default Close button
 * that accepts the dialog.
 */
#include "composer/dialogs/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// qVersion gives the version of the Qt library running the program, which can differ from the one
// it was built with.
QString TAboutBox::BuildLine() { return QStringLiteral("Brevin - 2.5 Build 10 (Linux, Qt %1)").arg(QString::fromLatin1(qVersion())); }

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Brevin"));
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("<h2>Brevin</h2><p>META data for the pages of your web sites.</p>"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    auto* version = new QLabel(BuildLine(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("OKButton"));
    // Being the default button, Close answers the Enter key.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}
