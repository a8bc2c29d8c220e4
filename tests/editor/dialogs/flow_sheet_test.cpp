// The flow property sheet: the flow page's fields, control mode and caption rule, and the
// line-style page, which re-routes only for a style the user chooses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "editor/dialogs/flow_prop_dlg.h"
#include "editor/dialogs/flow_property_sheet.h"
#include "editor/dialogs/line_style_page.h"
#include "model/records/vtr_flow.h"
#include "tests/editor/dialogs/dialog_fixtures.h"
#include "tests/model/draw/draw_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::test::Ctl;
using vtr::test::Type;
using vtr::test::Values;
using Script = std::function<void(CFlowPropertySheet&)>;

QRadioButton* Radio(QWidget* pPage, int nId) { return Ctl<QRadioButton>(pPage, nId); }
// Goes through the real button, so a script tests the same path as a user's click. Every script
// here that wants its input stored ends with it.
void PressOk(CFlowPropertySheet& sheet) { Ctl<QPushButton>(&sheet, CPropertySheet::kOkName)->click(); }

// Holds one flow record and one connection that every Run of a test shares, so a later sheet opens
// on what an earlier OK stored. Each test starts from a fresh fixture.
class FlowSheet : public ::testing::Test {
 protected:
  FlowSheet() : m_scene({0, 0}, {3000, -2000}) {
    // A route that no longer follows the nodes: re-routing it moves its points.
    m_scene.Route(vtr::RouteVertThenHorz, {{100, -480}, {100, -480}, {100, -2100}, {3000, -2100}});
    // This text differs from what the caption rule makes of the record below ("A1:同意"), so a
    // rewritten caption can be told from one left alone.
    m_scene.conn.m_strText = Cp("旧");
    m_flow.SetString("Desc", Cp("审批:同意"));
    m_flow.SetString("SelectionCode", "A1");
    m_flow.SetString("ApplMsg", Cp("提示"));
    m_flow.SetString("Type", Cp("主流"));
  }

  // The sheet exists only during this call: its controls can be checked only inside the script,
  // and the record and the connection are checked after it returns.
  bool Run(const Script& script) {
    CFlowPropertySheet sheet(&m_flow, m_pDC.get(), &m_scene.conn);
    return vtr::test::RunWith(sheet, script);
  }

  vtr::test::Scene m_scene;
  VTRFlow m_flow;
  std::unique_ptr<vtr::CRecordingSurface> m_pDC = vtr::test::TwipsSurface();
};

TEST_F(FlowSheet, FlowPageShowsTheFlowAndOkWritesTheSameRecord) {
  // The three values agree with each other (辅流 goes with pen 1, and one mode is set), so an OK
  // without edits has nothing to normalise and the whole record must compare equal. The next test
  // covers a record that is normalised.
  m_flow.SetInt("DistributeMode", 1);
  m_flow.SetString("Type", Cp("辅流"));
  m_flow.SetInt("Pen", 1);
  const auto before = Values(m_flow);
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) {
    QWidget* p = sheet.m_pFlowPage;
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("流程属性"));
    EXPECT_EQ(sheet.GetPage(0)->Caption(), QStringLiteral("流程属性定义"));
    EXPECT_EQ(sheet.GetPage(1)->Caption(), QStringLiteral("线型"));
    EXPECT_EQ(Ctl<QLineEdit>(p, 1019)->text(), QStringLiteral("审批:同意"));
    EXPECT_EQ(Ctl<QLineEdit>(p, 1021)->text(), QStringLiteral("A1"));
    EXPECT_EQ(Ctl<QLineEdit>(p, 1022)->text(), QStringLiteral("提示"));
    EXPECT_TRUE(Radio(p, 1013)->isChecked());
    EXPECT_EQ(Ctl<QComboBox>(p, 1047)->currentText(), QStringLiteral("辅流"));
    // The type is shown but cannot be picked by the user.
    EXPECT_FALSE(Ctl<QComboBox>(p, 1047)->isEnabled());
    PressOk(sheet);
  }));
  EXPECT_EQ(Values(m_flow), before);
  // OK also carries the pen and the caption to the connection. The caption joins the code "A1" to
  // the part of the description after its colon, while the record keeps the full "审批:同意".
  EXPECT_EQ(m_scene.conn.m_nPen, 1);
  EXPECT_EQ(m_scene.conn.m_strText, Cp("A1:同意"));
}

TEST_F(FlowSheet, AnEmptyTypeShowsAndStoresTheMainFlow) {
  m_flow.SetString("Type", "");
  // Pen 3 does not fit the main flow. OK derives the pen from the type instead of keeping it, so 3
  // becomes 0 in both the record and the connection.
  m_flow.SetInt("Pen", 3);
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) {
    EXPECT_EQ(Ctl<QComboBox>(sheet.m_pFlowPage, 1047)->currentText(), QStringLiteral("主流"));
    PressOk(sheet);
  }));
  EXPECT_EQ(m_flow.GetString("Type"), Cp("主流"));
  EXPECT_EQ(m_flow.GetInt("Pen"), 0);
  EXPECT_EQ(m_scene.conn.m_nPen, 0);
}

TEST_F(FlowSheet, TheFlowControlKeepsAtMostOneModeAndALaterOneWins) {
  // Only the value 1 turns a mode on: a pick of 2 shows 1011, the button for no mode. When two are
  // set, distribute beats pick (1,1,0 checks 1013) and cycle beats pick (1,0,1 checks 1012). The
  // loser is cleared on OK even if nothing is clicked.
  const struct {
    std::int32_t pick, distribute, cycle;
    int click;  // 0: none
    int checked;
    std::int32_t storedPick, storedDistribute, storedCycle;
  } cases[] = {
      {0, 0, 0, 0, 1011, 0, 0, 0},    {1, 0, 0, 0, 1014, 1, 0, 0},    {0, 1, 0, 0, 1013, 0, 1, 0},
      {1, 1, 0, 0, 1013, 0, 1, 0},    {1, 0, 1, 0, 1012, 0, 0, 1},    {2, 0, 0, 0, 1011, 0, 0, 0},
      {0, 0, 1, 1014, 1012, 1, 0, 0}, {1, 0, 0, 1011, 1014, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pick) + std::to_string(c.distribute) + std::to_string(c.cycle) + " " +
                 std::to_string(c.click));
    m_flow.SetInt("PickMode", c.pick);
    m_flow.SetInt("DistributeMode", c.distribute);
    m_flow.SetInt("CycleMode", c.cycle);
    EXPECT_TRUE(Run([&](CFlowPropertySheet& sheet) {
      EXPECT_TRUE(Radio(sheet.m_pFlowPage, c.checked)->isChecked());
      if (c.click) Radio(sheet.m_pFlowPage, c.click)->click();
      PressOk(sheet);
    }));
    // All three fields are checked after every case because choosing one mode must also reset the
    // others: from 0,0,1 a click on 1014 stores 1,0,0.
    EXPECT_EQ(m_flow.GetInt("PickMode"), c.storedPick);
    EXPECT_EQ(m_flow.GetInt("DistributeMode"), c.storedDistribute);
    EXPECT_EQ(m_flow.GetInt("CycleMode"), c.storedCycle);
  }
}

TEST_F(FlowSheet, TheCaptionIsTheCodeAndTheDescriptionsTailWithTheCodeTestedAsEntered) {
  // The code loses its "@" signs and its bracketed part: "@B@2[x]" gives "B2". The description
  // gives what follows its first ASCII colon, or a full-width one if there is no ASCII colon:
  // "甲：乙:丙" gives "丙". Without a colon it is used whole. An empty code leaves the description
  // uncut, but "@" is not empty as entered, so "X:Y" becomes ":Y".
  const struct {
    const char* code;
    const char* desc;
    const char* caption;
  } cases[] = {
      {"A1[x]", "P：Q", "A1:Q"}, {"", "P：Q", "P：Q"},          {"B2", "R", "B2:R"}, {"@B@2[x]", "S:T", "B2:T"},
      {"@", "X:Y", ":Y"},        {"C[1]@", "D:E：F", "C:E：F"}, {"", "", ""},        {"k", "甲：乙:丙", "k:丙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " | " + c.desc);
    // Both resets are needed in each round: the caption must really change, even to the empty one,
    // and the single repaint counted below must belong to this case.
    m_scene.conn.m_strText = Cp("旧");
    m_pDC->Clear();
    EXPECT_TRUE(Run([&](CFlowPropertySheet& sheet) {
      Type(Ctl<QLineEdit>(sheet.m_pFlowPage, 1021), QString::fromUtf8(c.code));
      Type(Ctl<QLineEdit>(sheet.m_pFlowPage, 1019), QString::fromUtf8(c.desc));
      PressOk(sheet);
    }));
    EXPECT_EQ(m_scene.conn.m_strText, Cp(c.caption));
    // Stripping applies to the caption only; the record keeps the code and the description as
    // typed.
    EXPECT_EQ(m_flow.GetString("SelectionCode"), Cp(c.code));
    EXPECT_EQ(m_flow.GetString("Desc"), Cp(c.desc));
    // The old caption's place is repainted.
    EXPECT_EQ(m_pDC->OpsOf(vtr::CRecordingSurface::OpKind::Invalidate).size(), 1u);
  }
  // An unchanged caption is left alone.
  m_pDC->Clear();
  // The last case left the code "k" and the caption "k:丙", so this OK works out the same caption
  // again and must cause no repaint.
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) { PressOk(sheet); }));
  EXPECT_TRUE(m_pDC->OpsOf(vtr::CRecordingSurface::OpKind::Invalidate).empty());
}

TEST_F(FlowSheet, TheLineStylePageReRoutesOnlyForAChosenStyle) {
  const auto route = m_scene.RoutePoints();
  const int nStyle = m_scene.conn.GetLineStyle();
  // The steps below need a style that one of the page's buttons stands for; otherwise no button
  // would be checked to click again.
  ASSERT_NE(nStyle, vtr::LineNoStyle);
  // Never shown, then shown without a choice: the route stays.
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) { PressOk(sheet); }));
  EXPECT_EQ(m_scene.RoutePoints(), route);
  EXPECT_TRUE(Run([&](CFlowPropertySheet& sheet) {
    // The page must be activated before its fields and buttons are read.
    sheet.SetActivePage(1);
    EXPECT_TRUE(sheet.m_pLineStylePage->IsInitialised());
    EXPECT_EQ(sheet.m_pLineStylePage->m_nLineStyle, nStyle);
    PressOk(sheet);
  }));
  EXPECT_EQ(m_scene.RoutePoints(), route);
  EXPECT_EQ(m_scene.conn.m_nRouteType, vtr::RouteVertThenHorz);

  // Choosing the shown style lays the route out afresh; another style changes its family.
  EXPECT_TRUE(Run([&](CFlowPropertySheet& sheet) {
    sheet.SetActivePage(1);
    QAbstractButton* pShown = nullptr;
    // Looks up the checked button instead of naming it, so the step holds for whichever style the
    // fixture's route has.
    for (int nId : {1093, 1094, 1076, 1077, 1095})
      if (Radio(sheet.m_pLineStylePage, nId)->isChecked()) pShown = Radio(sheet.m_pLineStylePage, nId);
    ASSERT_NE(pShown, nullptr);
    // Clicking a radio button that is already checked emits clicked but not toggled. The page must
    // still count it as a choice, which the enabled Apply button and the new route confirm.
    pShown->click();
    EXPECT_TRUE(Ctl<QPushButton>(&sheet, CPropertySheet::kApplyName)->isEnabled());
    PressOk(sheet);
  }));
  EXPECT_NE(m_scene.RoutePoints(), route);
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) {
    sheet.SetActivePage(1);
    Radio(sheet.m_pLineStylePage, 1076)->click();
    PressOk(sheet);
  }));
  EXPECT_EQ(m_scene.conn.GetLineStyle(), vtr::LineHorizontalFold);
}

TEST_F(FlowSheet, ARouteOfNoStyleChecksNothingAndDisablesTheTwoFolds) {
  // The route runs horizontally, vertically and horizontally again, but as a free route it has no
  // line style for the page to show.
  m_scene.Route(vtr::RouteFree, {{480, -240}, {1000, -240}, {1000, -2240}, {3000, -2240}});
  const auto route = m_scene.RoutePoints();
  EXPECT_TRUE(Run([](CFlowPropertySheet& sheet) {
    sheet.SetActivePage(1);
    QWidget* p = sheet.m_pLineStylePage;
    for (int nId : {1093, 1094, 1076, 1077, 1095}) EXPECT_FALSE(Radio(p, nId)->isChecked()) << nId;
    EXPECT_FALSE(Radio(p, 1076)->isEnabled());
    EXPECT_FALSE(Radio(p, 1077)->isEnabled());
    EXPECT_TRUE(Radio(p, 1093)->isEnabled());
    PressOk(sheet);
  }));
  // With no button checked, OK has no style to apply and must leave both the points and the free
  // route type as they were.
  EXPECT_EQ(m_scene.RoutePoints(), route);
  EXPECT_EQ(m_scene.conn.m_nRouteType, vtr::RouteFree);
}

}  // namespace
