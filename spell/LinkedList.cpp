/*
 * Keeps FHead, FTail and FCount consistent through every change, with both ends null in an empty
 * list. Append and Prepend take constant time. Inserting or unlinking anywhere else needs the
 * predecessor, which FindPrevious finds by walking from the head.
 */
#include "spell/LinkedList.h"

void TLinkedList::Append(TLinkedListNode* node) {
    if (!node) return;
    // A node's stale next is cleared so the new tail ends the list.
    node->FNext = nullptr;
    if (!FHead) FHead = node;
    else FTail->FNext = node;
    FTail = node;
    ++FCount;
}

void TLinkedList::Prepend(TLinkedListNode* node) {
    if (!node) return;
    node->FNext = FHead;
    FHead = node;
    if (!FTail) FTail = node;
    ++FCount;
}

bool TLinkedList::InsertBefore(TLinkedListNode* before, TLinkedListNode* node) {
    if (!node) return false;
    if (!before || before == FHead) {
        Prepend(node);
        return true;
    }
    TLinkedListNode* prev = FindPrevious(before);
    if (!prev) return false;
    node->FNext = before;
    prev->FNext = node;
    ++FCount;
    return true;
}

TLinkedListNode* TLinkedList::FindPrevious(TLinkedListNode* node) const {
    if (!node || node == FHead) return nullptr;
    for (TLinkedListNode* p = FHead; p; p = p->FNext)
        if (p->FNext == node) return p;
    return nullptr;
}

bool TLinkedList::Unlink(TLinkedListNode* node) {
    if (!node || !FHead) return false;
    if (node == FHead) {
        FHead = node->FNext;
        // Removing the only node empties the list.
        if (FTail == node) FTail = nullptr;
    } else {
        TLinkedListNode* prev = FindPrevious(node);
        if (!prev) return false;
        prev->FNext = node->FNext;
        // Removing the tail makes its predecessor the new tail.
        if (FTail == node) FTail = prev;
    }
    node->FNext = nullptr;
    --FCount;
    return true;
}

void TLinkedList::Delete(TLinkedListNode* node) {
    if (Unlink(node)) delete node;
}

// Each Delete moves the head on, so the loop ends when the list is empty.
void TLinkedList::Clear() {
    while (FHead) Delete(FHead);
}
