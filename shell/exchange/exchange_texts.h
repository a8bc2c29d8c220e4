#pragma once
// The server exchange's messages, in UTF-8; they are converted where they are shown.

namespace vtr::exchange_text {

inline constexpr const char* kAskServer = "请输入服务器名称或地址";
inline constexpr const char* kInvalidUser = "错误 - 无效用户名或口令!";
inline constexpr const char* kNoServer = "错误 - 连接不到服务器!";
inline constexpr const char* kNotValid = "作业程序定义不合法, 不能提交";
inline constexpr const char* kKeepWaiting =
    "提交流程文件过程已超过5分钟,是否继续等待?\n"
    "注意:如果停止提交,服务器提交进程可能仍继续运行,请及时查询流程已提交情况，防止重复提交!";
inline constexpr const char* kSubmitted = "提交成功!";
inline constexpr const char* kSubmitFailed = "提交失败!";
inline constexpr const char* kListFailed = "读取项目信息失败！";
inline constexpr const char* kChooseProject = "请选择提取工程！";
inline constexpr const char* kFetched = "提取工程成功！";
inline constexpr const char* kFetchFailed = "提取工程信息失败！";

// Captions of the login dialog.
inline constexpr const char* kSubmitTitle = "提交工程";
inline constexpr const char* kFetchTitle = "提取工程";

}  // namespace vtr::exchange_text
