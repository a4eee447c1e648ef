#pragma once
// TComponent: a named, owned object. The owner is fixed at construction and frees what it
// owns (through QObject's child list); unlike Qt's parent it never changes. References to
// components owned elsewhere are held as QPointer so they read null once the target is gone.
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

enum class TOperation { opInsert, opRemove };

class TComponent : public QObject {
    Q_OBJECT
public:
    explicit TComponent(QObject* owner = nullptr);
    ~TComponent() override;

    QObject* Owner() const { return FOwner; }
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Components this one owns, in creation order.
    std::vector<TComponent*> Components() const;
    int ComponentCount() const { return int(Components().size()); }
    TComponent* FindComponent(const QString& name) const;

    // Called once after the owner has built and configured its components.
    virtual void Loaded() { FLoading = false; }
    bool IsLoading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    bool IsDestroying() const { return FDestroying; }

    // Told when another component this one watches is added or removed.
    virtual void Notification(TComponent* component, TOperation operation) {}
    void FreeNotification(TComponent* other);

    // Finds a component by name among all components owned by `root` (recursively).
    static TComponent* FindByName(const QObject* root, const QString& name);

private:
    QObject* const FOwner;
    bool FLoading = false;
    bool FDestroying = false;
    std::vector<QPointer<TComponent>> FWatchers;
};

// The owner of any object: a component's own; for a widget the owner recorded with
// SetFixedOwner (a control lent to another window keeps the form it was made on), else its
// Qt parent. Null for none.
QObject* FixedOwner(const QObject* object);
// Records `owner` as the object's owner unless it already has one recorded; a component's
// owner never changes.
void SetFixedOwner(QObject* object, QObject* owner);
