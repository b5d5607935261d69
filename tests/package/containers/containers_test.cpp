/*
 * Applies changes to the containers and compares what is left: the contents, the place of a list's
 * cursor, the use count of a shared object, or what a full queue answers. Lists are written out as
 * letters with a star for the cursor, so one string shows both order and cursor.
 */
#include <gmock/gmock.h>

#include "package/containers/ptr_list.h"
#include "package/containers/queue.h"

namespace {

// Each AddTail leaves the cursor on the new element, so the list comes back with its cursor on the
// last letter.
TList<char> ListOf(const std::string& letters) {
    TList<char> list;
    for (const char letter : letters)
        list.AddTail(letter);
    return list;
}

// The letters, with '*' behind the current one.
std::string Shown(const TList<char>& list) {
    std::string letters;
    for (const char* letter = list.GetFirst(); letter; letter = list.GetNext(letter))
        letters += *letter;
    return list.IsOut() ? letters : letters.insert(list.GetCur() + 1, "*");
}

TEST(List, ChangesKeepTheCursorInStep) {
    // Positions count from 0 in the list before the change: Move(0, 3) puts a in front of d, so
    // Move(2, 3) leaves c where it is. Conbine on another list takes c, d and e out of this one.
    const std::pair<void (*)(TList<char>&), const char*> cases[] = {
        {[](auto& l) { l.MoveToNext(); }, "abcde"},
        {[](auto& l) { l.MoveToNext(), l.MoveToPre(); }, "abcde*"},
        {[](auto& l) { l.InsertCur('x'); }, "abcdx*e"},
        {[](auto& l) { l.DelCur(); }, "abcd*"},
        {[](auto& l) { l.Move(2, 3); }, "abcde*"},
        {[](auto& l) { l.Move(3, 0); }, "d*abce"},
        {[](auto& l) { l.Move(0, 3); }, "bca*de"},
        {[](auto& l) { l.Rotate(3, 0); }, "d*eabc"},
        {[](auto& l) { l[5] = 'x'; }, "abcdex*"},
        {[](auto& l) { TList<char>().Conbine(l, 2); }, "ab*"},
        {[](auto& l) { l.Arrange(false); }, "edcba*"},
        {[](auto& l) { l.Arrange([](char a, char b) { return a % 2 - b % 2; }); }, "bdace*"},
    };
    for (const auto& [change, expected] : cases) {
        TList<char> list = ListOf("abcde");
        change(list);
        EXPECT_EQ(Shown(list), expected);
    }
}

TEST(PtrList, OwningListCopiesAndDestroysItsElements) {
    auto counted = std::make_shared<int>();
    TDPtrList<std::shared_ptr<int>> list(true), view(false);
    list.Append(std::make_unique<std::shared_ptr<int>>(counted));
    view.Append(&counted);
    auto copy = list;
    // One count is held by counted itself, one by the element that list owns and one by its copy;
    // view adds none.
    EXPECT_EQ(counted.use_count(), 3);
    view.Reset();
    EXPECT_FALSE(list.Remove(-1));
    EXPECT_TRUE(list.Remove(0));
    // Assigning the emptied view destroys the element that copy owned, leaving counted as the last
    // holder.
    copy = view;
    EXPECT_EQ(counted.use_count(), 1);
}

TEST(PtrList, SortsByTheObjects) {
    TDPtrList<int> pointers;
    TPDList<int> objects;
    for (const int number : {2, 3, 1}) {
        pointers.Append(std::make_unique<int>(number));
        objects.AddTail(std::make_unique<int>(number));
    }
    // The comparison gets pointers and must look through them; otherwise the order would be that
    // of the addresses.
    pointers.QuickSort([](int* a, int* b) { return *a > *b ? 1 : -1; });
    objects.Arrange(true);
    EXPECT_EQ(*pointers.Head(), 1);
    EXPECT_EQ(*objects[2], 3);
}

TEST(Queue, BoundedQueueRefusesWhenFull) {
    TListQuene<int> queue(2);
    EXPECT_TRUE(queue.EnQuene(1) && queue.EnQuene(2));
    EXPECT_FALSE(queue.EnQuene(3));
    int value = 0;
    // Taking one value out frees a place, so 3 now fits.
    EXPECT_TRUE(queue.DeQuene(value) && queue.EnQuene(3));
    EXPECT_EQ(value, 1);
}

}  // namespace
