// Records to drawing objects and back: captions, ends, route normalisation, labels.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {
namespace {

// A caption is the cleaned code, a colon and the part of the description after its own colon.
// "@A1[x]" loses the at sign and the bracketed suffix, and its description keeps only what follows
// the colon. When nothing is left of the code, the description is returned whole, colon included.
// Strings are in the code page's bytes, so the search for a colon or bracket has to step by
// character, not by byte.
TEST(FlowCaption, FromSelectionCodeAndDescription) {
  struct Row {
    std::string code, desc, expected;
  } rows[] = {
      {"@A1[x]", Cp("同意:送审"), Cp("A1:送审")},
      {"", Cp("x：y"), Cp("x：y")},
      {"B", "note", "B:note"},
      {"C", Cp("a：b:c"), "C:c"},  // the ASCII colon wins although the full-width one comes first
      {"C", Cp("a：b"), "C:b"},
      {"@@", "d:e", "d:e"},        // nothing left of the code
      {"[x]", "d", "d"},
      // 丂 (81 40) and 乕 (81 5B): trail bytes that look like "@" and "[" stay in the code.
      {"\x81\x40\x81\x5B", "d", "\x81\x40\x81\x5B:d"},
      // "\xB0\xA3\xBA\xC3" holds the bytes of "：" (A3 BA) across two characters.
      {"K", "\xB0\xA3\xBA\xC3", "K:\xB0\xA3\xBA\xC3"},
      {"K", "\xB0\xA3\xBA\xC3\xA3\xBAz", "K:z"},
  };
  for (const Row& r : rows) EXPECT_EQ(FlowCaption(r.code, r.desc), r.expected) << r.code << " / " << r.desc;
  // As the flow page tests it: a code of at signs is not empty as entered.
  EXPECT_EQ(FlowCaption("@", "d:e", true), ":e");
}

// The start and end tasks carry the fixture's default name "t", so finding "Main" on nodes 0 and 2
// shows that their text comes from the procedure, while the middle node shows its own task's name.
// Nodes and connections stand in the order of their records.
TEST(BuildGraph, NodesShowTheirTasksAndStartAndEndTheProcedure) {
  CVTRProcedure proc(false);
  proc.BuildGraph(ThreeTaskProcedure("Main").release());
  ASSERT_EQ(proc.m_graphList.GetCount(), 3);
  EXPECT_EQ(proc.m_strName, "Main");
  EXPECT_EQ(proc.m_graphList.GetAt(0)->m_strText, "Main");
  EXPECT_EQ(proc.m_graphList.GetAt(1)->m_strText, "work");
  EXPECT_EQ(proc.m_graphList.GetAt(2)->m_strText, "Main");
  EXPECT_EQ(proc.m_graphList.GetAt(1)->m_ptPos, (LPoint{3000, -1000}));
  EXPECT_EQ(proc.m_graphList.GetAt(2)->m_nKind, 134);
  ASSERT_EQ(proc.m_connList.GetCount(), 2);
  // Compared as pointers: a connection refers to the very node objects held in the graph list, not
  // to copies.
  EXPECT_EQ(proc.m_connList.GetAt(0)->m_pFrom, proc.m_graphList.GetAt(0));
  EXPECT_EQ(proc.m_connList.GetAt(1)->m_pTo, proc.m_graphList.GetAt(2));
  // Stored without points, a connection still gets a four-point route: here a straight line.
  EXPECT_EQ(proc.m_connList.GetAt(0)->GetPointCount(), 4);
  EXPECT_EQ(proc.m_connList.GetAt(0)->m_nRouteType, 1);
}

// One lost flow has an unknown next task (99), the other an unknown previous task (98), so both
// ends are covered. They alternate with good flows, which shows that removing one neither skips
// nor disturbs its neighbour.
TEST(BuildGraph, AFlowToAMissingTaskIsDroppedWithItsRecord) {
  auto rec = std::make_unique<VTRProcedure>();
  AddTask(*rec, 136, 10, {0, 0});
  AddTask(*rec, 136, 11, {2000, 0});
  AddFlow(*rec, 10, 11)->SetString("Name", "first");
  AddFlow(*rec, 10, 99)->SetString("Name", "lost");
  AddFlow(*rec, 11, 10)->SetString("Name", "third");
  AddFlow(*rec, 98, 10)->SetString("Name", "lost too");
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  ASSERT_EQ(proc.m_pRecord->GetFlowCount(), 2);
  ASSERT_EQ(proc.m_connList.GetCount(), 2);
  EXPECT_EQ(proc.m_pRecord->GetFlow(0)->GetString("Name"), "first");
  EXPECT_EQ(proc.m_pRecord->GetFlow(1)->GetString("Name"), "third");
  // Connection 1 starts at node 1 (task 11), so it belongs to "third", now flow 1: connections and
  // flow records still match by index after the removal.
  EXPECT_EQ(proc.m_connList.GetAt(1)->m_pFrom, proc.m_graphList.GetAt(1));
}

// With two tasks of ID 10, the flow from 10 to 10 has both ends on the second node, so it becomes
// a connection from that node to itself.
TEST(BuildGraph, DuplicateTaskIdsTakeTheLastNode) {
  auto rec = std::make_unique<VTRProcedure>();
  AddTask(*rec, 136, 10, {0, 0});
  AddTask(*rec, 136, 10, {4000, 0});
  AddFlow(*rec, 10, 10);
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  ASSERT_EQ(proc.m_connList.GetCount(), 1);
  EXPECT_EQ(proc.m_connList.GetAt(0)->m_pFrom, proc.m_graphList.GetAt(1));
  EXPECT_EQ(proc.m_connList.GetAt(0)->m_pTo, proc.m_graphList.GetAt(1));
}

// Nodes are 480 x 480 until drawn: the one at (0, 0) spans x 0..480, y 0..-480.
struct RouteCase {
  // Printed with each failed check, since all cases share one loop.
  const char* name;
  std::vector<LPoint> stored;
  // Written into the flow's LineType, BeginPort and EndPort attributes before the build.
  int nLineType, nBeginPort, nEndPort;
  int nExpectedType;
  std::vector<LPoint> expected;
};

// The second node at (3000, 0) spans x 3000..3480, so the centres are (240, -240) and (3240, -240)
// and the facing sides meet the line between them at x 480 and x 3000. Straight routes come out as
// type 1 between those sides, with each end doubled to make four points. Slanted ones come out as
// type 11 and keep their bend: the single point (1500, 1000) becomes centre, bend, centre, and the
// last centre again.
TEST(BuildGraph, StoredRoutesBecomeFourPointRoutes) {
  const RouteCase cases[] = {
      {"older designer's single bend: centre to centre through it", {{1500, 1000}}, 0, 3, 3, 11,
       {{240, -240}, {1500, 1000}, {3240, -240}, {3240, -240}}},
      {"straight and already on the sides: kept", {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}, 1, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"bends meeting in the middle of a straight line snap to the ends",
       {{480, -240}, {1700, -240}, {1700, -240}, {3000, -240}}, 0, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"from centre to centre: onto the facing sides", {{240, -240}, {240, -240}, {3240, -240}, {3240, -240}}, 0, 0, 0,
       1, {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      // Whatever type such a line was saved with, it is moved off the pictures.
      {"centre to centre saved as type 1", {{240, -240}, {240, -240}, {3240, -240}, {3240, -240}}, 1, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"centre to centre saved as type 11", {{240, -240}, {1740, -240}, {3240, -240}, {3240, -240}}, 11, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"from a centre only, saved as type 2", {{240, -240}, {240, -240}, {3000, -240}, {3000, -240}}, 2, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      // A slanted first segment is a centre route's, also when its bends coincide.
      {"slanted first leg, bends together", {{240, -240}, {1700, 900}, {1700, 900}, {3240, -240}}, 4, 0, 0, 11,
       {{240, -240}, {1700, 900}, {1700, 900}, {3240, -240}}},
      {"three points with ports, slanted", {{480, -240}, {1700, 900}, {1700, 900}}, 3, 1, 2, 11,
       {{480, -240}, {1700, 900}, {1700, 900}, {1700, 900}}},
      {"three points: the last is repeated", {{480, -240}, {480, -240}, {3000, -240}}, 1, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"two points on a line: straight", {{480, -240}, {3000, -240}}, 1, 0, 0, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"no points: a straight line between the nodes", {}, 1, 3, 3, 1,
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
  };
  for (const RouteCase& c : cases) {
    auto rec = std::make_unique<VTRProcedure>();
    AddTask(*rec, 136, 10, {0, 0});
    AddTask(*rec, 136, 11, {3000, 0});
    VTRFlow* f = AddFlow(*rec, 10, 11, c.stored);
    // The saved type does not decide the result: the centre-to-centre lines saved as 0, 1 and 11
    // all end as type 1. These attributes must be set before the build, which is when the route is
    // made.
    f->SetInt("LineType", c.nLineType);
    f->SetInt("BeginPort", c.nBeginPort);
    f->SetInt("EndPort", c.nEndPort);
    CVTRProcedure proc(false);
    proc.BuildGraph(rec.release());
    const CNodeConn& conn = *proc.m_connList.GetAt(0);
    EXPECT_EQ(conn.m_nRouteType, c.nExpectedType) << c.name;
    EXPECT_EQ(conn.m_nRouteType2, c.nExpectedType) << c.name;
    EXPECT_EQ(RoutePoints(conn), c.expected) << c.name;
  }
}

// The stored ends (480, -480) and (3000, -3000) are corners of the nodes, and they give way to the
// centres (240, -240) and (3240, -3240). The bend at (1740, -1740) lies halfway between, and the
// last point is repeated to make four.
TEST(BuildGraph, ASlantingTwoPointRouteRunsCentreToCentre) {
  auto rec = std::make_unique<VTRProcedure>();
  AddTask(*rec, 136, 10, {0, 0});
  AddTask(*rec, 136, 11, {3000, -3000});
  AddFlow(*rec, 10, 11, {{480, -480}, {3000, -3000}});
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  const CNodeConn& conn = *proc.m_connList.GetAt(0);
  EXPECT_EQ(conn.m_nRouteType, 11);
  EXPECT_EQ(RoutePoints(conn), (std::vector<LPoint>{{240, -240}, {1740, -1740}, {3240, -3240}, {3240, -3240}}));
}

// A caption's place is the connection's m_ptPos plus its text offset, here (1500, 1000) plus (0,
// 250). The sync turns the one-point route into a four-point one of type 11, so the second build
// takes another path than the first and must still arrive at (1500, 1250).
TEST(BuildGraph, CaptionsKeepTheirPlaceThroughASync) {
  auto rec = std::make_unique<VTRProcedure>();
  AddTask(*rec, 136, 10, {0, 0});
  AddTask(*rec, 136, 11, {3000, -3000});
  VTRFlow* single = AddFlow(*rec, 10, 11, {{1500, 1000}});
  single->SetString("Desc", "x");
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  CNodeConn& conn = *proc.m_connList.GetAt(0);
  // The older designer's caption sits 250 above its bend.
  EXPECT_EQ(conn.m_ptPos, (LPoint{1500, 1000}));
  EXPECT_EQ(conn.m_ptTextOffset, (LPoint{0, 250}));

  proc.SyncToModel();
  const VTRFlow& f = *proc.m_pRecord->GetFlow(0);
  EXPECT_EQ(f.GetInt("LabelOffsetX"), 0);
  EXPECT_EQ(f.GetInt("LabelOffsetY"), 250);
  EXPECT_EQ(f.GetInt("BeginPort"), 0);
  EXPECT_EQ(f.GetInt("EndPort"), 0);
  EXPECT_EQ(f.GetInt("LineType"), 11);
  EXPECT_EQ(f.GetPointCount(), 4);
  // Builds again from the record the procedure already holds. The connection is then fetched anew
  // from the list, because conn refers to the one from the first build.
  proc.BuildGraph(proc.m_pRecord);
  EXPECT_EQ(proc.m_connList.GetAt(0)->m_ptPos + proc.m_connList.GetAt(0)->m_ptTextOffset, (LPoint{1500, 1250}));
}

TEST(BuildGraph, LabelsKeepEverythingButPitchAndFamily) {
  auto rec = std::make_unique<VTRProcedure>();
  VTRLabel* l = AddLabel(*rec, Cp("说明"), {100, -200});
  // This also fills the label's text, with "Label-3", so the real text has to be set again
  // afterwards.
  FillAttributes(*l, 3);
  l->SetString("Label", Cp("说明"));
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  // Taken after the build, so the final comparison covers only what the sync writes.
  const std::vector<std::string> before = AttributeDump(*proc.m_pRecord->GetLabel(0));
  CNodeLabel& obj = *proc.m_labelList.GetAt(0);
  EXPECT_EQ(obj.m_strText, Cp("说明"));
  // The fill gave every number 3000 plus its slot, so 32 can only come from the build.
  EXPECT_EQ(obj.m_lf.lfPitchAndFamily, 32);
  EXPECT_EQ(obj.m_lf.lfQuality, 3016);  // slot 16
  // Spoils the record's text while the object keeps the right one; the dumps can match again only
  // if the sync writes the object's text back.
  proc.m_pRecord->GetLabel(0)->SetString("Label", "overwritten");
  proc.SyncToModel();
  EXPECT_EQ(AttributeDump(*proc.m_pRecord->GetLabel(0)), before);
}

// Position and kind flow back from the node to its task, but the text does not. Start and end
// nodes show the procedure's name, so writing node texts back would replace those tasks' own
// names.
TEST(SyncToModel, GeometryAndKindsGoBackToTheRecords) {
  CVTRProcedure proc(false);
  proc.BuildGraph(ThreeTaskProcedure().release());
  proc.m_graphList.GetAt(1)->m_ptPos = {3100, -900};
  proc.m_graphList.GetAt(1)->m_nKind = 137;
  proc.m_graphList.GetAt(1)->m_strText = "not stored";
  proc.SyncToModel();
  const VTRTask& t = *proc.m_pRecord->GetTask(1);
  EXPECT_EQ(t.GetInt("ptAtX"), 3100);
  EXPECT_EQ(t.GetInt("ptAtY"), -900);
  EXPECT_EQ(t.GetInt("DIBID"), 137);
  EXPECT_EQ(t.GetString("Name"), "work");
}

// The direction of the end legs picks the side, not where the rectangles lie: the leftward line
// leaves a at x 0 and enters b at x 3480, although b is to the right of a. An end moves only along
// its leg, so in "one bend" the last point goes to x 3000 and keeps y -2000, well below b.
TEST(AdjustFlowEndPoints, EndsMoveOntoTheFacingSides) {
  const LRect a{0, 0, 480, -480}, b{3000, 0, 3480, -480};
  struct Row {
    const char* name;
    std::vector<LPoint> in, out;
  } rows[] = {
      {"straight from centre to centre", {{240, -240}, {240, -240}, {3240, -240}, {3240, -240}},
       {{480, -240}, {480, -240}, {3000, -240}, {3000, -240}}},
      {"leftward: the from node's left and the to node's right", {{240, -240}, {240, -240}, {-3000, -240}, {-3000, -240}},
       {{0, -240}, {0, -240}, {3480, -240}, {3480, -240}}},
      {"one bend", {{240, -240}, {240, -240}, {240, -2000}, {3240, -2000}},
       {{240, -480}, {240, -480}, {240, -2000}, {3000, -2000}}},
      {"two bends", {{240, -240}, {1500, -240}, {1500, -2000}, {3240, -2000}},
       {{480, -240}, {1500, -240}, {1500, -2000}, {3000, -2000}}},
      {"a bend inside the from node collapses", {{240, -240}, {300, -300}, {300, -300}, {3240, -300}},
       {{480, -300}, {480, -300}, {3000, -300}, {3000, -300}}},
  };
  for (const Row& r : rows) {
    // Works on a copy because the call changes the four points in place, bends included: a bend
    // lying on the start moves with it, as (240, -240) twice becomes (480, -240) twice.
    std::vector<LPoint> p = r.in;
    AdjustFlowEndPoints(p[0], p[1], p[2], p[3], a, b);
    EXPECT_EQ(p, r.out) << r.name;
  }
}

}  // namespace
}  // namespace vtr::test
