// The short list of records: items in the list itself, then on the heap, with
// std::vector's results for the calls its callers make.
#include "res/format/SmallList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The default of 7 is not zero, so items made by resize can be told from zeroed memory.
struct Item {
    int a = 7;
    int b = 0;
};
using List = SmallList<Item, 2>;

// Packs both fields into one number, so {3, 4} reads 304. This is unambiguous while b stays
// between 0 and 99.
std::vector<int> Values(const List& list) {
    std::vector<int> out;
    for (const Item& item : list) out.push_back(item.a * 100 + item.b);
    return out;
}

// Item i is {i, i + 1}, so the values run 1, 102, 203. Two items fit in the list itself; a third
// needs the heap.
List Made(int count) {
    List list;
    for (int i = 0; i < count; ++i) list.push_back(Item{i, i + 1});
    return list;
}

TEST(SmallList, KeepsItemsInOrderInsideAndOnTheHeap) {
    for (int count : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(count);
        const List list = Made(count);
        std::vector<int> want;
        for (int i = 0; i < count; ++i) want.push_back(i * 100 + i + 1);
        EXPECT_EQ(Values(list), want);
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_GE(list.capacity(), list.size());
        if (count) EXPECT_EQ(list.back().a, count - 1);
    }
}

TEST(SmallList, CopiesAreDeepAndMovesEmptyTheSource) {
    // Counts 1 and 2 test items kept in the list itself, and 5 tests items on the heap.
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        List source = Made(count);
        List copy = source;
        copy[0].b = 99;
        EXPECT_EQ(source[0].b, 1);
        // The target already holds heap items, which the assignment must replace completely.
        List assigned = Made(4);
        assigned = source;
        EXPECT_EQ(Values(assigned), Values(source));
        const std::vector<int> before = Values(source);
        List moved = std::move(source);
        EXPECT_EQ(Values(moved), before);
        EXPECT_TRUE(source.empty());  // and usable again
        source.push_back(Item{3, 4});
        EXPECT_EQ(Values(source), std::vector<int>{304});
        List target = Made(3);
        target = std::move(moved);
        EXPECT_EQ(Values(target), before);
    }
}

// AppendUnset makes room for n items and returns where they begin; the caller must write them
// before they are read. A case such as 1 + 2 crosses from the list to the heap, so the old item
// must move along, and n = 0 must change nothing.
TEST(SmallList, AppendsRoomThatIsWrittenInPlace) {
    for (int count : {0, 1, 2, 3}) {
        for (int n : {0, 1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << count << " + " << n);
            List list = Made(count);
            std::vector<int> want = Values(list);
            Item* room = list.AppendUnset(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                room[i] = Item{50 + i, 0};
                want.push_back((50 + i) * 100);
            }
            EXPECT_EQ(Values(list), want);
            EXPECT_GE(list.capacity(), list.size());
        }
    }
}

TEST(SmallList, FillsLikeAVector) {
    List list = {Item{1, 2}, Item{3, 4}, Item{5, 6}};
    EXPECT_EQ(Values(list), (std::vector<int>{102, 304, 506}));
    list = {Item{8, 9}};
    EXPECT_EQ(Values(list), std::vector<int>{809});
    list.resize(3);
    EXPECT_EQ(Values(list), (std::vector<int>{809, 700, 700}));  // new items take the defaults
    list.assign(4, Item{2, 2});
    EXPECT_EQ(Values(list), (std::vector<int>{202, 202, 202, 202}));
    // The argument refers into the storage that growth may replace, so its value must be saved
    // before the old storage goes.
    list.push_back(list[0]);  // an item of the list itself, while the list grows
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.back().a, 2);
    list.clear();
    EXPECT_TRUE(list.empty());
    List self = Made(3);
    const List& same = self;
    // Self-assignment must not clear the items before copying them.
    self = same;
    EXPECT_EQ(Values(self), (std::vector<int>{1, 102, 203}));
}

TEST(SmallList, EqualWhenTheSameItemsInOrder) {
    SmallList<int, 2> a = {1, 2, 3}, b = {1, 2, 3};  // both on the heap
    EXPECT_TRUE(a == b);
    b.pop_back();
    EXPECT_FALSE(a == b);  // shorter
    b.push_back(4);
    EXPECT_FALSE(a == b);  // one item differs
    const SmallList<int, 2> inside = {1, 2}, grown = {1, 2, 3};
    // Shrinking leaves {1, 2}, so equality has to compare items and ignore capacity and place of
    // storage.
    a.resize(2);
    EXPECT_TRUE(a == inside);  // a heap list against one in itself
    EXPECT_FALSE(inside == grown);
}

}  // namespace
