#pragma once
// TLinkedList: a singly linked list that owns its nodes. It holds the open dictionary
// files and the ranked suggestions; both stay short, so every operation is a plain walk.

class TLinkedListNode {
public:
    TLinkedListNode() = default;
    virtual ~TLinkedListNode() = default;
    TLinkedListNode(const TLinkedListNode&) = delete;
    TLinkedListNode& operator=(const TLinkedListNode&) = delete;

    TLinkedListNode* NextNode() const { return FNext; }

private:
    friend class TLinkedList;
    TLinkedListNode* FNext = nullptr;
};

class TLinkedList {
public:
    TLinkedList() = default;
    virtual ~TLinkedList() { Clear(); }
    TLinkedList(const TLinkedList&) = delete;
    TLinkedList& operator=(const TLinkedList&) = delete;

    TLinkedListNode* Head() const { return FHead; }
    TLinkedListNode* Tail() const { return FTail; }
    int Count() const { return FCount; }

    // Each takes ownership of `node`; nothing happens for a null node.
    void Append(TLinkedListNode* node);
    void Prepend(TLinkedListNode* node);
    // Links `node` before `before` (Prepend when `before` is null or the head). When
    // `before` is not in the list nothing happens and the caller keeps `node`.
    bool InsertBefore(TLinkedListNode* before, TLinkedListNode* node);
    // The node whose next is `node`; null for the head, a null node or a stranger.
    TLinkedListNode* FindPrevious(TLinkedListNode* node) const;
    // Takes `node` out of the list (ownership passes to the caller); false for a stranger.
    bool Unlink(TLinkedListNode* node);
    // Unlinks and frees `node` (a stranger is left alone).
    void Delete(TLinkedListNode* node);
    void Clear();
    virtual TLinkedListNode* Next(TLinkedListNode* node) const { return node ? node->FNext : nullptr; }

private:
    TLinkedListNode* FHead = nullptr;
    TLinkedListNode* FTail = nullptr;
    int FCount = 0;
};
