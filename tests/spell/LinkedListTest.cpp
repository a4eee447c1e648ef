/*
 * Checks TLinkedList, which links TLinkedListNode objects through NextNode and owns them, by
 * watching its head, tail and count as nodes are added, removed and freed. Each test node writes
 * its id into a shared vector when destroyed. The freed ids therefore show whether Delete, Clear
 * and the list's destructor free nodes, and whether Unlink hands ownership back. The fixture's
 * Three appends nodes with ids 1, 2 and 3 and keeps their pointers in n.
 */
#include "spell/LinkedList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// A node that reports its destruction, so ownership mistakes show.
struct TNode : TLinkedListNode {
    TNode(int id, std::vector<int>* freed) : Id(id), Freed(freed) {}
    // Freed may be null for a node the list never owns, such as one on the stack, and then nothing
    // is recorded.
    ~TNode() override { if (Freed) Freed->push_back(Id); }
    int Id;
    std::vector<int>* Freed;
};

std::vector<int> Ids(const TLinkedList& l) {
    std::vector<int> out;
    // Walks from Head through Next until null. The cast holds because every node in these tests is
    // a TNode.
    for (TLinkedListNode* n = l.Head(); n; n = l.Next(n)) out.push_back(static_cast<TNode*>(n)->Id);
    return out;
}

struct LinkedList : ::testing::Test {
    std::vector<int> freed;
    TLinkedList list;
    TNode* n[3] = {};
    void Three() {
        // Ids run from 1 to 3, so n[i] has id i + 1.
        for (int i = 0; i < 3; ++i) list.Append(n[i] = new TNode(i + 1, &freed));
    }
};
}

TEST_F(LinkedList, AppendToEmptyMakesHeadAndTail) {
    auto* a = new TNode(1, &freed);
    list.Append(a);
    EXPECT_EQ(list.Head(), a);
    EXPECT_EQ(list.Tail(), a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(a->NextNode(), nullptr);
    // Append and Prepend both ignore a null node, so the count stays 1.
    list.Append(nullptr);
    list.Prepend(nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(LinkedList, PrependAndInsertBefore) {
    list.Prepend(new TNode(2, &freed));   // prepend to empty: head and tail
    EXPECT_EQ(list.Head(), list.Tail());
    list.Prepend(new TNode(1, &freed));
    list.Append(new TNode(4, &freed));
    EXPECT_TRUE(list.InsertBefore(list.Tail(), new TNode(3, &freed)));
    EXPECT_TRUE(list.InsertBefore(nullptr, new TNode(0, &freed)));   // null: prepend
    EXPECT_TRUE(list.InsertBefore(list.Head(), new TNode(-1, &freed)));
    // Built as: 2; prepend 1 gives 1,2; append 4 gives 1,2,4; 3 before the tail gives 1,2,3,4;
    // null inserts 0 at the head; then -1 goes before the head.
    EXPECT_EQ(Ids(list), (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(static_cast<TNode*>(list.Tail())->Id, 4);
}

TEST_F(LinkedList, StrangersAreLeftAlone) {
    Three();
    TNode stranger(9, nullptr);
    auto* extra = new TNode(8, &freed);
    // InsertBefore returns false when the reference node is not in the list and takes no ownership
    // of extra, so the test deletes it.
    EXPECT_FALSE(list.InsertBefore(&stranger, extra));   // not linked: caller keeps it
    EXPECT_EQ(list.Count(), 3);
    delete extra;
    EXPECT_EQ(list.FindPrevious(&stranger), nullptr);
    EXPECT_FALSE(list.Unlink(&stranger));
    // stranger has a null Freed and lives on the stack; Delete must leave it alone.
    list.Delete(&stranger);   // not freed, count unchanged
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindPrevious(nullptr), nullptr);
    // The head has no previous node, so FindPrevious gives null for it, just as for null and for a
    // stranger.
    EXPECT_EQ(list.FindPrevious(n[0]), nullptr);
    EXPECT_EQ(list.FindPrevious(n[2]), n[1]);
}

TEST_F(LinkedList, DeleteHeadMiddleTail) {
    struct Case { int index; std::vector<int> left; int head, tail; };
    for (const Case& c : {Case{0, {2, 3}, 2, 3}, Case{1, {1, 3}, 1, 3}, Case{2, {1, 2}, 1, 2}}) {
        SCOPED_TRACE(c.index);
        // freed is reset because the previous pass's Clear freed its two remaining nodes.
        freed.clear();
        Three();
        list.Delete(n[c.index]);
        EXPECT_EQ(Ids(list), c.left);
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(static_cast<TNode*>(list.Head())->Id, c.head);
        EXPECT_EQ(static_cast<TNode*>(list.Tail())->Id, c.tail);
        EXPECT_EQ(list.Tail()->NextNode(), nullptr);
        // Only the deleted node is freed, and its id is index + 1.
        EXPECT_EQ(freed, std::vector<int>{c.index + 1});
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Head(), nullptr);
        EXPECT_EQ(list.Tail(), nullptr);
    }
}

TEST_F(LinkedList, UnlinkHandsBackTheNodeAndDestructionFreesAll) {
    Three();
    // Unlink detaches the node without freeing it and clears its link, so the test frees it.
    ASSERT_TRUE(list.Unlink(n[0]));
    EXPECT_EQ(n[0]->NextNode(), nullptr);
    delete n[0];
    ASSERT_TRUE(list.Unlink(n[2]));   // the tail: the middle node becomes tail
    EXPECT_EQ(list.Tail(), n[1]);
    delete n[2];
    ASSERT_TRUE(list.Unlink(n[1]));   // the last one: empty
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    // n[1] is owned by the list again and is freed by the fixture's destructor after the check,
    // which is why id 2 is absent from the expected list. Ids 7 and 8 come from other's destructor
    // at the end of the block.
    list.Append(n[1]);
    {
        TLinkedList other;
        other.Append(new TNode(7, &freed));
        other.Append(new TNode(8, &freed));
    }
    EXPECT_EQ(freed, (std::vector<int>{1, 3, 7, 8}));
}
