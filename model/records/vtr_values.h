#pragma once
// What the numbers of the records' coded attributes mean. Code that tests or sets one of
// these attributes says which value it means by name.
#include <cstdint>

// Node kinds, the task's "DIBID"; also the numbers of the nodes' pictures.
inline constexpr std::int32_t kNodeStart = 133;               // 开始
inline constexpr std::int32_t kNodeEnd = 134;                 // 结束
inline constexpr std::int32_t kNodeStraight = 136;            // 直流
inline constexpr std::int32_t kNodeBranch = 137;              // 分流
inline constexpr std::int32_t kNodeParallel = 138;            // 并流
inline constexpr std::int32_t kNodeSubFlow = 139;             // 子流
inline constexpr std::int32_t kNodeAuxFlow = 140;             // 辅流
inline constexpr std::int32_t kNodeBranchReview = 155;
inline constexpr std::int32_t kNodeBranchCountersign = 156;
inline constexpr std::int32_t kNodeParallelCountersign = 157;
inline constexpr std::int32_t kNodeStraightReview = 158;
inline constexpr std::int32_t kNodeStraightCountersign = 159;
inline constexpr std::int32_t kNodeParallelReview = 160;
inline constexpr std::int32_t kNodeJoin = 169;                // 汇合
inline constexpr std::int32_t kNodeFork = 170;                // 并发

// Task ids ("TaskID"): the start task has 1, end tasks 0x40000000 and above, every other
// task one between the two (the check counts a task of id 1 as a start).
inline constexpr std::int32_t kStartTaskID = 1;
inline constexpr std::int32_t kFirstEndTaskID = 0x40000000;
// A task is an end task exactly when its id is one of these.
constexpr bool IsEndTaskID(std::int32_t nID) { return nID >= kFirstEndTaskID; }
constexpr bool IsTaskIDOfKind(std::int32_t nID, std::int32_t nKind) {
  if (nKind == kNodeStart) return nID == kStartTaskID;
  if (nKind == kNodeEnd) return IsEndTaskID(nID);
  return nID > kStartTaskID && nID < kFirstEndTaskID;
}

// The task's "ForwardType".
enum ForwardType : std::int32_t {
  ForwardNone = 0,  // start or end
  ForwardStraight = 1,
  ForwardBranch = 2,
  ForwardParallel = 3,
  ForwardSubFlow = 4,
  ForwardSupplement = 5,
  ForwardJoin = 6,
  ForwardFork = 7,
};

// The procedure's "InBasketMode".
enum InBasketMode : std::int32_t { InBasketRole = 0, InBasketPerson = 1 };

// The task's "LeadDayMode": the unit of "TaskDuration".
enum LeadDayMode : std::int32_t { LeadWorkHours = 0, LeadCalendarDays = 1 };
// Shown for a task whose "LeadDayMode" is neither (UTF-8).
inline constexpr const char* kMsgBadTimeUnit = "时间类型出错！";

// The task's "CycleType".
enum CountersignType : std::int32_t { CountersignByPerson = 0, CountersignByGroup = 1 };

// A join task's "JoinConfig" and a fork task's "FlowType".
enum JoinConfig : std::int32_t { JoinWaitAll = 0, JoinFirstArrival = 1 };
enum ForkType : std::int32_t { ForkParallel = 0, ForkSupplement = 1 };

// A task's control is three task numbers of which at most one is 1: the one of the mode.
enum TaskControl : std::int32_t { ControlNone, ControlHandler, ControlCountersign, ControlReview };
constexpr const char* TaskControlKey(TaskControl nMode) {
  switch (nMode) {
    case ControlHandler: return "CaseHandleMode";
    case ControlCountersign: return "CycleMode";
    case ControlReview: return "CommentMode";
    default: return nullptr;
  }
}

// A flow's control likewise, in three flow numbers.
enum FlowControl : std::int32_t {
  FlowControlNone,
  FlowPreselectCountersign,
  FlowDistribute,
  FlowDirectToHandler,
};
constexpr const char* FlowControlKey(FlowControl nMode) {
  switch (nMode) {
    case FlowPreselectCountersign: return "CycleMode";
    case FlowDistribute: return "DistributeMode";
    case FlowDirectToHandler: return "PickMode";
    default: return nullptr;
  }
}

// A flow's "Pen": the line of a main flow (主流) or of an auxiliary one (辅流).
enum FlowPen : std::int32_t { PenSolid = 0, PenBroken = 1 };
