/*
 * Keeps the ownership record of components and of plain widgets. A component's owner is also its
 * Qt parent, so Qt frees it, but only FOwner says who owns it. FreeNotification lets one component
 * ask to be told, through Notification, when another one is destroyed. A widget that is not a
 * component keeps its owner in a hidden TOwnerTag child, and FixedOwner reads that before it falls
 * back to the Qt parent.
 */
#include "platform/Component.h"

TComponent::TComponent(QObject* owner) : QObject(owner), FOwner(owner) {}

TComponent::~TComponent()
{
    // Set first, so a watcher told of the removal can see through IsDestroying that this component
    // is going away.
    FDestroying = true;
    // Watchers are held as QPointer, so one that is already destroyed reads null and is skipped.
    for (auto& w : FWatchers)
        if (w && w != this)
            w->Notification(this, TOperation::opRemove);
}

std::vector<TComponent*> TComponent::Components() const
{
    std::vector<TComponent*> out;
    // A child that Qt reparented here but that was built with another owner is left out, because
    // FOwner must be this.
    for (QObject* child : children())
        if (auto* c = qobject_cast<TComponent*>(child); c && c->FOwner == this)
            out.push_back(c);
    return out;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    // The first match wins when names differ only by case.
    for (TComponent* c : Components())
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this)
        return;
    // A second request from the same watcher adds nothing, so it is told only once.
    for (auto& w : other->FWatchers)
        if (w == this)
            return;
    other->FWatchers.emplace_back(this);
}

TComponent* TComponent::FindByName(const QObject* root, const QString& name)
{
    if (!root)
        return nullptr;
    // findChildren searches every Qt descendant, not just the direct children, and answers the
    // first name that matches, ignoring case.
    for (auto* c : root->findChildren<TComponent*>())
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

namespace {
// A widget's recorded owner, kept as a hidden child so it lives and dies with the widget.
class TOwnerTag : public QObject {
public:
    TOwnerTag(QObject* object, QObject* owner) : QObject(object), Owner(owner) {}
    QPointer<QObject> Owner;
};

TOwnerTag* OwnerTagOf(const QObject* object)
{
    // dynamic_cast is used because TOwnerTag declares no Q_OBJECT, so qobject_cast cannot identify
    // it.
    for (QObject* child : object->children())
        if (auto* tag = dynamic_cast<TOwnerTag*>(child))
            return tag;
    return nullptr;
}
}

QObject* FixedOwner(const QObject* object)
{
    if (!object)
        return nullptr;
    if (auto* c = qobject_cast<const TComponent*>(object))
        return c->Owner();
    if (TOwnerTag* tag = OwnerTagOf(object))
        return tag->Owner;
    return object->parent();
}

void SetFixedOwner(QObject* object, QObject* owner)
{
    // The first recorded owner is kept; components already carry a fixed owner.
    if (!object || qobject_cast<TComponent*>(object) || OwnerTagOf(object))
        return;
    new TOwnerTag(object, owner);
}
