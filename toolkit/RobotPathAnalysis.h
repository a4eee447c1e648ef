#pragma once
// "Robot Path Analysis" on the Search Engine Tools page: the links a search-engine robot
// would follow from a start address, as a tree that grows on demand. The start page is
// downloaded with `ickHTTP1` and parsed by `ickXMLp1` while it arrives; every anchor's link
// becomes a child node, and expanding a child downloads that page in turn.
//
// The HTTP component delivers its events on this (the window's) thread, so the parser and
// the tree are only ever touched here. Each download captures the node it reads for when it
// starts; its links go under that node in page order, or are dropped when the node has been
// deleted meanwhile. One download runs at a time: expanding another unfetched node while a
// page loads keeps that node's placeholder and says so in status panel 3.
#include <QObject>
#include <QString>
#include <string_view>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormw;
class TickHTTP;
class TickXMLp;
class TLxToolbar;

class TRobotPathAnalysis : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `sheet` (the sub-page) and enables it.
    TRobotPathAnalysis(TFormw& form, QWidget* sheet);
    ~TRobotPathAnalysis() override;

    static constexpr int HelpContext = 72;
    // The child that marks a node not yet fetched.
    static const QString Placeholder;

    QLineEdit* tURL;
    QTreeWidget* TreeView1;
    TLxToolbar* RobotToolbar;
    QToolButton* btnstop;
    QToolButton* btnbrowse;
    QToolButton* button29;
    TickHTTP* ickHTTP1;
    TickXMLp* ickXMLp1;

    // "Run robot path analysis": a new top-level node for tURL, fetched at once.
    void btnbrowseClick();
    // "Stop current operation": abandons the running download.
    void btnstopClick();
    // Downloads `address` and adds its links under `node`. Refused with 143 while another
    // download runs (before anything is changed).
    void BrowseURL(const QString& address, QTreeWidgetItem* node);
    // Expanding a node fetches it once (its only child is the placeholder).
    void TreeView1Expanded(QTreeWidgetItem* node);
    // The right mouse button deletes a node with its children.
    void DeleteNode(QTreeWidgetItem* node);

    // The address a node keeps (empty for none).
    static QString NodeAddress(const QTreeWidgetItem* node);
    // True for a node with an address whose only child is the placeholder.
    static bool IsUnfetched(const QTreeWidgetItem* node);
    // The node the running download adds its links under (null when none or deleted).
    QTreeWidgetItem* LoadingNode() const { return FTarget; }

    // The window closes: a download stops.
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeginElement(std::string_view element);
    QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, const QString& address);
    QTreeWidgetItem* FindNode(int id) const;
    void SetStatus(const QString& text);

    TFormw& Form;
    QTreeWidgetItem* FTarget = nullptr;
    int FLastId = 0;
};
