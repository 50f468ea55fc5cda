/*
 * Tests PtrArray, a list of pointers. At gives null outside the list, and InsertAt clamps its
 * index into range. RemoveAt deletes the item and closes the gap. Clear(true) deletes from the
 * last item to the first, taking each out of the list before deleting it, while Clear(false) only
 * empties the list. Tracked and SelfChecking watch these deletions from inside their destructors.
 */
#include "PtrArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Tracked {
    Tracked(int id, std::vector<int>* log) : id_(id), log_(log) {}
    // The log records which items were deleted and in what order.
    ~Tracked() { log_->push_back(id_); }
    int id_;
    std::vector<int>* log_;
};

// Each item checks, while it is being deleted, that it has already left the list.
struct SelfChecking {
    SelfChecking(PtrArray<SelfChecking>* list, int* counts) : list_(list), counts_(counts) {}
    // Records how many items the list still holds at the moment this item dies.
    ~SelfChecking() { *counts_ = list_->Count(); }
    PtrArray<SelfChecking>* list_;
    int* counts_;
};
} // namespace

TEST(PtrArray, AtOutsideGivesNull) {
    PtrArray<int> list;
    EXPECT_EQ(list.At(0), nullptr);
    int a = 1, b = 2;
    list.Append(&a);
    list.Append(&b);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(list.Count()), nullptr);
    EXPECT_EQ(list.At(1), &b);
}

TEST(PtrArray, InsertAtClampsIndex) {
    PtrArray<int> list;
    int a = 1, b = 2, c = 3, d = 4;
    list.Append(&a);
    list.Append(&b);
    // 99 is past the end and clamps to an append; the inserted pointer is returned.
    EXPECT_EQ(list.InsertAt(99, &c), &c);
    EXPECT_EQ(list.At(2), &c);
    // A negative index clamps to the front.
    list.InsertAt(-3, &d);
    EXPECT_EQ(list.At(0), &d);
    EXPECT_EQ(list.At(1), &a);
    EXPECT_EQ(list.Count(), 4);
}

TEST(PtrArray, RemoveAtDeletesAndCloses) {
    std::vector<int> log;
    PtrArray<Tracked> list;
    for (int i = 0; i < 3; ++i)
        list.Append(new Tracked(i, &log));
    list.RemoveAt(1);
    EXPECT_EQ(log, std::vector<int>{1});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(1)->id_, 2);
    // Indices outside the list remove nothing.
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.Count(), 2);
    list.Clear(true);
}

TEST(PtrArray, RemoveAtOfNullItemDoesNothing) {
    PtrArray<Tracked> list;
    list.Append(nullptr);
    // A null item at a valid index is not removed.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
}

TEST(PtrArray, ClearDeletesLastFirstEachAlreadyOut) {
    std::vector<int> log;
    PtrArray<Tracked> list;
    for (int i = 0; i < 3; ++i)
        list.Append(new Tracked(i, &log));
    // A null item among owned ones; Clear still empties the list.
    list.Append(nullptr);
    list.Clear(true);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(list.Count(), 0);

    int counts[3] = {-1, -1, -1};
    PtrArray<SelfChecking> self;
    for (int i = 0; i < 3; ++i)
        self.Append(new SelfChecking(&self, &counts[2 - i]));
    self.Clear(true);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
}

TEST(PtrArray, ClearWithoutDeletionBorrows) {
    std::vector<int> log;
    Tracked kept(7, &log);
    {
        PtrArray<Tracked> list;
        list.Append(&kept);
        list.Clear(false);
        EXPECT_EQ(list.Count(), 0);
        // Appending again after Clear(false) shows that destroying the array does not delete the
        // item either.
        list.Append(&kept); // destroying the array frees only its block
    }
    EXPECT_TRUE(log.empty());
}
