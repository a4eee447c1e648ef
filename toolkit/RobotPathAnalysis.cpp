/*
 * Builds the Robot Path Analysis controls and grows a tree of links by downloading pages on
 * demand. Each node stores its address and a unique id in item data roles. A node shown with only
 * the "..." child, and no address on that child, counts as unfetched. Expanding such a node queues
 * a fetch that looks the node up again by id. BrowseURL sets FTarget only while the blocking GET
 * runs. The parser's element callback adds each HREF under FTarget, and clearing FTarget on
 * deletion drops the links of a node that is gone.
 */
#include "toolkit/RobotPathAnalysis.h"
#include "controls/PanelStatusBar.h"
#include "layout/LxToolbar.h"
#include "net/TickHTTP.h"
#include "net/TickXMLp.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/LinkResolution.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
constexpr int kAddressRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;

QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

QString DecodeBytes(const std::string& bytes)
{
    const QByteArray b = QByteArray::fromStdString(bytes);
    QString s = QString::fromUtf8(b);
    // Any replacement character, including one already present in valid UTF-8, makes the whole
    // value decode again as Latin-1.
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(b);
    return s;
}

bool Contains(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* node)
{
    // Walks up from `node` through its parents; a null node gives false.
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}
} // namespace

const QString TRobotPathAnalysis::Placeholder = QStringLiteral("...");

TRobotPathAnalysis::TRobotPathAnalysis(TFormw& form, QWidget* sheet) : QObject(sheet), Form(form)
{
    RobotToolbar = new TLxToolbar(sheet);
    RobotToolbar->setObjectName(QStringLiteral("RobotToolbar"));
    btnstop = ToolbarButton(RobotToolbar, "btnstop", QStringLiteral("Stop current operation"));
    btnbrowse = ToolbarButton(RobotToolbar, "btnbrowse", QStringLiteral("Run robot path analysis"));
    button29 = ToolbarButton(RobotToolbar, "button29", QStringLiteral("Help"));

    auto* group = new QGroupBox(QStringLiteral(" Submission starts at: "), sheet);
    group->setObjectName(QStringLiteral("RobotStartGroup"));
    tURL = new QLineEdit(group);
    tURL->setObjectName(QStringLiteral("tURL"));
    auto* example = new QLabel(QStringLiteral("e.g. http://www.example.com/index.html"), group);
    example->setObjectName(QStringLiteral("RobotExample"));
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(tURL, 1);
    groupLayout->addWidget(example);

    TreeView1 = new QTreeWidget(sheet);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setToolTip(QStringLiteral("Path Analysis"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(25);
    TreeView1->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter on the viewport lets eventFilter turn right-clicks into deletions.
    TreeView1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(RobotToolbar);
    layout->addWidget(group);
    layout->addWidget(TreeView1, 1);

    ickHTTP1 = new TickHTTP(this);
    ickHTTP1->SetName(QStringLiteral("ickHTTP1"));
    ickHTTP1->UseCache = false;
    ickXMLp1 = new TickXMLp(this);
    ickXMLp1->SetName(QStringLiteral("ickXMLp1"));
    ickXMLp1->SetPreserveWhiteSpace(false);

    ickHTTP1->OnStartTransfer = [this](TickWinInet*) {
        // Resetting at both start and end keeps one page's parse state out of the next page.
        ickXMLp1->Reset(true);
        SetStatus(QStringLiteral("Starting transfer..."));
    };
    // Chunks go to the parser as they arrive, so links appear while the page is still loading.
    ickHTTP1->OnTransfer = [this](TickWinInet*, qint64, const QByteArray& text) { ickXMLp1->Input(text); };
    ickHTTP1->OnEndTransfer = [this](TickWinInet*) {
        ickXMLp1->Reset(true);
        SetStatus(QStringLiteral("Transfer ended"));
    };
    ickHTTP1->OnStatus = [this](TickWinInet*, int, const QString& description) {
        SetStatus(description);
        // Repainted at once so the status shows during the download's wait.
        Form.StatusBar1->repaint();
    };
    ickXMLp1->OnBeginElement = [this](TickXMLp*, std::string_view element) { BeginElement(element); };

    connect(btnbrowse, &QToolButton::clicked, this, [this] { RunCommand([this] { btnbrowseClick(); }); });
    connect(btnstop, &QToolButton::clicked, this, [this] { RunCommand([this] { btnstopClick(); }); });
    connect(button29, &QToolButton::clicked, this, [this] { Form.ShowHelp(HelpContext); });
    // The fetch runs after the tree has finished expanding the node, so the tree's own code
    // never runs on while a download's wait processes events.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (!IsUnfetched(node))
            return;
        const int id = node->data(0, kIdRole).toInt();
        // Captures the id rather than the pointer, because the node may be deleted before the
        // queued call runs. FindNode then returns null and nothing is fetched.
        QMetaObject::invokeMethod(this, [this, id] {
            if (QTreeWidgetItem* n = FindNode(id))
                RunCommand([&] { TreeView1Expanded(n); });
        }, Qt::QueuedConnection);
    });
    sheet->setEnabled(true);
}

TRobotPathAnalysis::~TRobotPathAnalysis() = default;

void TRobotPathAnalysis::SetStatus(const QString& text) { Form.SetStatus(3, text); }

QString TRobotPathAnalysis::NodeAddress(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kAddressRole).toString() : QString();
}

bool TRobotPathAnalysis::IsUnfetched(const QTreeWidgetItem* node)
{
    // Requiring the node's own address keeps a link with nothing to fetch from being treated as
    // unfetched.
    return node->childCount() == 1 && node->child(0)->text(0) == Placeholder && NodeAddress(node->child(0)).isEmpty()
           && !NodeAddress(node).isEmpty();
}

QTreeWidgetItem* TRobotPathAnalysis::NewNode(QTreeWidgetItem* parent, const QString& text, const QString& address)
{
    auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(TreeView1, QStringList{text});
    // Ids count up from 1 and are never reused, so an id found later names the same item.
    node->setData(0, kIdRole, ++FLastId);
    if (!address.isEmpty())
        node->setData(0, kAddressRole, address);
    return node;
}

QTreeWidgetItem* TRobotPathAnalysis::FindNode(int id) const
{
    // A linear scan over every item in the tree.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kIdRole).toInt() == id)
            return *it;
    return nullptr;
}

// ---- commands -----------------------------------------------------------------------------

void TRobotPathAnalysis::btnbrowseClick()
{
    if (ickHTTP1->Busy())
        throw ick::EskBase(ickErrBusy, QStringLiteral("Busy performing current action"));
    TWaitCursor wait;
    const QString address = tURL->text();
    // The typed text is both the caption and the address.
    QTreeWidgetItem* node = NewNode(nullptr, address, address);
    TreeView1->setCurrentItem(node);
    // The new node has no children, so this expansion queues no fetch.
    node->setExpanded(true);
    BrowseURL(address, node);
    ickHTTP1->SetAction(ickhttpIdle);
}

void TRobotPathAnalysis::btnstopClick() { ickHTTP1->SetAction(ickhttpIdle); }

void TRobotPathAnalysis::BrowseURL(const QString& address, QTreeWidgetItem* node)
{
    // Checked before the component's address is touched.
    if (ickHTTP1->Busy())
        throw ick::EskBase(ickErrBusy, QStringLiteral("Busy performing current action"));
    TWaitCursor wait;
    SetStatus(QStringLiteral("loading ") + address);
    // Declared before FTarget is set, so its destructor clears FTarget on every way out, a throw
    // included. Links are therefore only added while SetAction(ickhttpGet) runs.
    struct TLoading {
        QTreeWidgetItem*& Target;
        ~TLoading() { Target = nullptr; }
    } loading{FTarget};
    FTarget = node;
    ickHTTP1->SetURL(address);
    ickHTTP1->SetAction(ickhttpGet);
}

void TRobotPathAnalysis::TreeView1Expanded(QTreeWidgetItem* node)
{
    // Checked again because the node may have changed between the queued call being posted and it
    // running.
    if (!IsUnfetched(node))
        return;
    if (ickHTTP1->Busy()) {
        // One download at a time: the node stays unfetched and can be expanded later.
        SetStatus(QStringLiteral("Busy performing current action"));
        node->setExpanded(false);
        return;
    }
    TreeView1->setCurrentItem(node);
    // Removes the placeholder so the fetched links become the only children.
    qDeleteAll(node->takeChildren());
    BrowseURL(NodeAddress(node), node);
}

void TRobotPathAnalysis::DeleteNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Also covers deleting an ancestor of the node being loaded.
    if (Contains(node, FTarget))
        FTarget = nullptr;   // the running download's further links are dropped
    delete node;
}

void TRobotPathAnalysis::FormClose()
{
    ickHTTP1->SetAction(ickhttpIdle);
}

bool TRobotPathAnalysis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // itemAt gives null over empty space, which DeleteNode ignores. The right-click is
            // consumed either way.
            DeleteNode(TreeView1->itemAt(mouse->position().toPoint()));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- links ------------------------------------------------------------------------------------

void TRobotPathAnalysis::BeginElement(std::string_view element)
{
    // Only one-letter "a"/"A" elements count; every other element is ignored.
    if (element.size() != 1 || (element[0] != 'a' && element[0] != 'A'))
        return;
    if (!FTarget)
        return;   // the node being read was deleted
    const QString base = NodeAddress(FTarget);
    // Attributes are numbered from 1. Every HREF attribute of the element adds its own child, with
    // names compared in upper case.
    for (int i = 1; i <= ickXMLp1->AttributeCount(); ++i) {
        if (QByteArray::fromStdString(ickXMLp1->AttributeName(i)).toUpper() != "HREF")
            continue;
        const QString href = DecodeBytes(ickXMLp1->AttributeValue(i));
        const TLinkTarget target = ResolveLink(base, href);
        QTreeWidgetItem* child = NewNode(FTarget, href, target.Address);
        if (!target.Fetchable())
            break;   // no address and no placeholder; the element's other attributes are not looked at
        // The placeholder makes the new child an unfetched node that a later expand will download.
        NewNode(child, Placeholder, QString());
    }
}
