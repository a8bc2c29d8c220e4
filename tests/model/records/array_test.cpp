/*
 * Checks the capacity rule, the resizing and the removal of the pointer and string arrays through
 * their public calls. Capacity is compared next to size, because storage that grows or stays at
 * the wrong moment would not show in the contents alone.
 */
#include <gtest/gtest.h>

#include "model/records/vtr_array.h"

namespace {

TEST(Arrays, AppendGrowthFollowsTheFixedRule) {
  // Step 0: first allocation exact, then size/8 clamped to 4..1024.
  VTRPtrArray<int> ptrs;
  VTRStringArray texts;
  std::vector<int> caps, textCaps;
  int dummy = 0;
  for (int i = 0; i < 12; ++i) {
    ptrs.SetAtGrow(ptrs.GetSize(), &dummy);
    texts.Add("t" + std::to_string(i));
    caps.push_back(ptrs.GetMaxSize());
    textCaps.push_back(texts.GetMaxSize());
  }
  // The first growth gives 1. From there size / 8 is 0 and is raised to 4, so a full array goes 1,
  // 5, 9, 13.
  const std::vector<int> expected = {1, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13};
  EXPECT_EQ(caps, expected);
  EXPECT_EQ(textCaps, expected);
  EXPECT_EQ(texts[11], "t11");

  VTRPtrArray<int> big;
  big.SetSize(8000);
  big.SetAtGrow(8000, &dummy);
  EXPECT_EQ(big.GetMaxSize(), 9000);  // 8000 / 8 = 1000
  big.SetSize(20000);
  // 20000 / 8 = 2500 is over the limit, so the step is 1024 and the capacity 20000 + 1024.
  big.SetSize(20001);
  EXPECT_EQ(big.GetMaxSize(), 21024);  // clamped to 1024
}

TEST(Arrays, ExplicitStepAndShrinking) {
  VTRPtrArray<int> a;
  a.SetSize(2, 10);
  EXPECT_EQ(a.GetMaxSize(), 2);
  // The step of 10 given earlier is still in force: 2 + 10 = 12, where the fixed rule would give
  // 6.
  a.SetSize(3);
  EXPECT_EQ(a.GetMaxSize(), 12);
  EXPECT_EQ(a[2], nullptr);
  a.SetSize(1);
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a.GetMaxSize(), 12);
  // Only size 0 gives the storage back; shrinking to 1 kept all 12 places.
  a.SetSize(0);
  EXPECT_EQ(a.GetMaxSize(), 0);

  VTRStringArray s;
  for (const char* t : {"a", "b", "c", "d", "e"}) s.Add(t);
  s.SetSize(2);
  EXPECT_EQ(s.GetSize(), 2);
  s.SetSize(5);  // the cut-off texts are gone, the new ones empty
  EXPECT_EQ(s[1], "b");
  EXPECT_EQ(s[2], "");
  EXPECT_EQ(s[4], "");
}

TEST(Arrays, RemoveAtMovesTheTailAndKeepsTheStorage) {
  int v[5] = {};
  VTRPtrArray<int> a;
  for (int& x : v) a.Add(&x);
  const int cap = a.GetMaxSize();
  a.RemoveAt(1, 2);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[0], &v[0]);
  EXPECT_EQ(a[1], &v[3]);
  EXPECT_EQ(a[2], &v[4]);
  EXPECT_EQ(a.GetMaxSize(), cap);
  // Lookups see only what is left, not the cleared slots behind it.
  EXPECT_EQ(a.IndexOf(&v[3]), 1);
  EXPECT_EQ(a.IndexOf(&v[1]), -1);
  EXPECT_EQ(a.IndexOf(nullptr), -1);
}

}  // namespace
