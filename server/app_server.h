#pragma once
// The application server as the designer speaks to it: where its four services live, how
// their URLs are made, and the requests of the user check, the project list and the
// project download, which run on the user-interface thread. Texts are code page 936
// unless they are called UTF-8; the server text is the address as the user typed it.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/xml_reply.h"

namespace vtr {

inline constexpr const char* kValidateUserPath = "/servlet/com.tesk.quorbine.designer.ValidateUser";
inline constexpr const char* kFlowSubmitPath = "/servlet/com.tesk.quorbine.designer.FlowSubmit";
inline constexpr const char* kGetProjsPath = "/servlet/com.tesk.quorbine.designer.GetProjs";
inline constexpr const char* kFetchProjectPath = "/servlet/com.tesk.quorbine.designer.FetchProject";

// The agent of every request the designer sends.
inline constexpr const char* kServerAgent = "VANTREL(0.9/;p)";

// A request on the user-interface thread that connects or receives nothing for this long
// gives up, so that a silent server never freezes the designer; nor may one take longer
// than the deadline altogether, so that neither can a server that sends a byte at a time.
inline constexpr int kDefaultStallSeconds = 60;
inline constexpr std::chrono::milliseconds kDefaultDeadline{60000};
// Replies are read whole before they are looked at; larger ones are refused. A project
// file larger than a fetch would take is not uploaded either.
inline constexpr std::size_t kMaxXmlReply = std::size_t{16} << 20;
inline constexpr std::size_t kMaxProjectFile = std::size_t{256} << 20;
struct RequestLimits {
  int nStallSeconds = kDefaultStallSeconds;
  std::chrono::milliseconds deadline = kDefaultDeadline;
  std::size_t nMaxProjectFile = kMaxProjectFile;
};

// Every byte but A-Z a-z 0-9 "-" "." "_" "~" as %XX, so that a value can neither end its
// parameter nor the request line.
std::string PercentEncodeQueryValue(std::string_view value);

// The base URL of every request: the scheme the server text begins with, "http://" or
// "https://" in any case, else "http://" in front of the text (its leading slashes taken
// off); then the host and port as typed, and the path percent-encoded, its characters as
// UTF-8 and a typed escape kept, without the "/" at its end that a service path brings.
std::string MakeBaseUrl(std::string_view strServer);

// The services' URLs, from the base URL of the server text. The project list and the
// download put their value between single quotes.
std::string ValidateUserUrl(const std::string& strBaseUrl, const std::string& strUser,
                            const std::string& strPassword);
std::string FlowSubmitUrl(const std::string& strServer);
std::string GetProjsUrl(const std::string& strServer, const std::string& strUser);
std::string FetchProjectUrl(const std::string& strServer, const std::string& strUtf8Project);

// The status test of every reply: "HTTP/1.0 200" or "HTTP/1.1 200" anywhere in the raw
// header, case-sensitive.
bool IsReplyStatusOk(std::string_view header);

// A project record file begins with the tag's length 3 (32-bit little-endian) and "VQP".
bool IsProjectFileBytes(std::string_view bytes);

// A server's text as a message shows it: at most some hundreds of characters and a
// screen's worth of lines, cut at a whole character and ended with an ellipsis.
inline constexpr std::size_t kMaxShownReplyBytes = 500;
inline constexpr std::size_t kMaxShownReplyLines = 20;
std::string ReplyTextToShow(std::string_view text);

// A project name made fit to be offered as a file name, with its extension: without "/",
// "\" and control characters and without leading dots, so that it is never a hidden file,
// and cut at a whole character to the longest file name, in the UTF-8 it is saved under.
// Empty when nothing of the name is left: no name is offered.
std::string SuggestedFileName(std::string_view name, std::string_view ext);

// One GET read to its end.
struct HttpReply {
  enum class Status {
    Ok,        // the body arrived whole
    NoAnswer,  // no connection, no header, or the server fell silent
    Cut,       // the body broke off
    TooLarge,  // longer than the limit, or than memory holds; the rest was not read
  };
  Status nStatus = Status::NoAnswer;
  std::string strHeader;
  std::string strBody;

  bool Whole() const { return nStatus == Status::Ok; }
  bool StatusOk() const { return IsReplyStatusOk(strHeader); }
};
HttpReply HttpGetWhole(const std::string& strURL, std::size_t nLimit, const RequestLimits& limits);

// The requests below run on the user-interface thread; memory running out in one ends
// it as its failure. The user check:
enum UserCheck { kUserInvalid = 0, kUserValid = 1, kUserNoAnswer = 2 };
int ValidateUser(const std::string& strBaseUrl, const std::string& strUser,
                 const std::string& strPassword, const RequestLimits& limits = {});

// The server's projects; false when the list could not be loaded.
bool GetProjs(const std::string& strServer, const std::string& strUser,
              std::vector<ProjectRow>& arrRows, const RequestLimits& limits = {});

// The project file of a name (UTF-8), read whole and tested before anyone writes it.
enum class FetchResult {
  Ok,
  RequestFailed,  // no answer, or a status other than 200
  NotAProject,    // cut, too large (memory running out included), or not a project file
};
FetchResult FetchProjectFile(const std::string& strServer, const std::string& strUtf8Project,
                             std::string& strBytes, const RequestLimits& limits = {});

}  // namespace vtr
