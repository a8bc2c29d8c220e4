// The rules behind the dialogs that need no window: group paths, numbers typed into boxes,
// stored dates and the node kind of a control mode.
#include <gtest/gtest.h>

#include "editor/dialogs/dialog_support.h"
#include "editor/dialogs/group_path.h"
#include "editor/dialogs/task_ctl_page.h"
#include "model/draw/node_graph.h"
#include "tests/editor/dialogs/dialog_fixtures.h"

namespace {

using vtr::dlg::IntParse;

TEST(GroupPath, IsCheckedAgainstTheProjectsGroupsWithRegardToCase) {
  const auto pProject = vtr::test::MakeProject({"A", "A.B", "组长.财务"}, {});
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {
      {"", true},       {"A", true}, {"A.B", true}, {"A.*", true},  // a wildcard in the path stands for B
      {"+.+++", true},                                              // any two-segment group
      {"*", true},                                                  // the predefined one-segment groups
      {"组长.*", true},                                             // double-byte segments
      {"a.b", false},                                               // case counts here
      {"A.B.C", false},                                             // one segment too many
      {"A.", false},                                                // the empty last segment matches nothing
      {"B", false},                                                 // the group "*" is a name here, not a wildcard
      {"X.Y.Z", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProjectGroupPath(pProject.get(), vtr::Cp(c.path)), c.accepted) << c.path;
}

TEST(GroupPath, WildcardsCountOnlyInThePathNeverInAGroupsName) {
  // Only A.B and the predefined groups: "A" has one segment, which only "*", "***", "+",
  // "+++" have, and those are not wildcards when they are a group's name.
  auto pProject = std::make_unique<VTRProject>();
  for (const char* name : {"A.B", "*.*"}) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", name);
    pProject->m_groupList.Add(pGroup);
  }
  EXPECT_FALSE(IsProjectGroupPath(pProject.get(), "A"));
  EXPECT_FALSE(IsProjectGroupPath(pProject.get(), "X.Y"));
  EXPECT_TRUE(IsProjectGroupPath(pProject.get(), "*.*"));  // equal to the name itself
}

TEST(GroupPath, WithoutAProjectOrGroupsOnlyTheEmptyPathPasses) {
  VTRProject empty;
  EXPECT_TRUE(IsProjectGroupPath(nullptr, ""));
  EXPECT_FALSE(IsProjectGroupPath(nullptr, "*"));
  EXPECT_FALSE(IsProjectGroupPath(&empty, "*"));
}

TEST(TypedNumbers, AWholeIntegerNeverOverflows) {
  const struct {
    const char* text;
    IntParse result;
    std::int32_t value;
  } cases[] = {
      {"12", IntParse::Ok, 12},
      {"  -7 ", IntParse::Ok, -7},
      {"+100", IntParse::Ok, 100},
      {"2147483647", IntParse::Ok, 2147483647},
      {"-2147483648", IntParse::Ok, INT32_MIN},
      {"2147483648", IntParse::OutOfRange, 0},
      {"99999999999999999999999", IntParse::OutOfRange, 0},
      {"", IntParse::NotInteger, 0},
      {"-", IntParse::NotInteger, 0},
      {"12abc", IntParse::NotInteger, 0},
      {"1 2", IntParse::NotInteger, 0},
      {"一", IntParse::NotInteger, 0},
  };
  for (const auto& c : cases) {
    std::int32_t n = 0;
    EXPECT_EQ(vtr::dlg::ParseInt(vtr::Cp(c.text), n), c.result) << c.text;
    if (c.result == IntParse::Ok) {
      EXPECT_EQ(n, c.value) << c.text;
    }
  }
}

TEST(TypedNumbers, LeadingDigitsGiveTheDurationAndAnOverflowIsRefused) {
  const struct {
    const char* text;
    bool fits;
    std::int32_t value;
  } cases[] = {
      {"36", true, 36},
      {"  -12x", true, -12},
      {"abc", true, 0},
      {"", true, 0},
      {"7天", true, 7},
      {"+", true, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-99999999999", false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t n = 99;
    EXPECT_EQ(vtr::dlg::ParseLeadingInt(vtr::Cp(c.text), n), c.fits) << c.text;
    if (c.fits) {
      EXPECT_EQ(n, c.value) << c.text;
    }
  }
  EXPECT_EQ(vtr::dlg::IntRangeMessage(1, 100), "请输入一个在 1 和 100 之间的整数。");
}

TEST(StoredDates, ReadInTheStoredFormAndTheLocalesForms) {
  const struct {
    const char* text;
    QDate date;
  } cases[] = {
      {"2011-11-07", QDate(2011, 11, 7)},
      {"2011/1/5", QDate(2011, 1, 5)},
      {"2011.12.31", QDate(2011, 12, 31)},
      {" 2011-11-07 10:30:00", QDate(2011, 11, 7)},
      {"2011-02-30", QDate()},
      {"tomorrow", QDate()},
      {"", QDate()},
      {"0099-01-01", QDate()},
  };
  for (const auto& c : cases) {
    const std::optional<QDate> d = vtr::dlg::ParseStoredDate(c.text);
    EXPECT_EQ(d.value_or(QDate()), c.date) << c.text;
  }
  EXPECT_EQ(vtr::dlg::FormatStoredDate(QDate(2011, 11, 7)), "2011-11-07");
}

TEST(ControlMode, GivesTheNodeKindOfItsFlowKind) {
  const struct {
    std::int32_t forwardType;
    int none, handler, countersign, review;
  } rows[] = {
      {1, 136, 136, 159, 158}, {2, 137, 137, 156, 155},
      {3, 138, 138, 157, 160}, {0, -1, -1, -1, -1},  // start and end tasks keep their kind
      {6, -1, -1, -1, -1},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(NodeKindForControl(r.forwardType, ControlNone), r.none) << r.forwardType;
    EXPECT_EQ(NodeKindForControl(r.forwardType, ControlHandler), r.handler) << r.forwardType;
    EXPECT_EQ(NodeKindForControl(r.forwardType, ControlCountersign), r.countersign) << r.forwardType;
    EXPECT_EQ(NodeKindForControl(r.forwardType, ControlReview), r.review) << r.forwardType;
  }
}

}  // namespace
