#include "server/app_server.h"

#include <memory>

#include "platform/codepage.h"
#include "server/http_client.h"

namespace vtr {

std::string PercentEncodeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string MakeBaseUrl(const std::string& strServer) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (strServer.size() >= scheme.size() &&
        StrEqualNoCase(std::string_view(strServer).substr(0, scheme.size()), scheme))
      return std::string(scheme) + strServer.substr(scheme.size());
  }
  if (strServer.starts_with("//")) return "http:" + strServer;
  if (strServer.starts_with("/")) return "http:/" + strServer;
  return "http://" + strServer;
}

std::string ValidateUserUrl(const std::string& strBaseUrl, const std::string& strUser,
                            const std::string& strPassword) {
  return strBaseUrl + kValidateUserPath + "?username=" + PercentEncodeQueryValue(strUser) +
         "&password=" + PercentEncodeQueryValue(strPassword);
}

std::string FlowSubmitUrl(const std::string& strServer) {
  return MakeBaseUrl(strServer) + kFlowSubmitPath;
}

std::string GetProjsUrl(const std::string& strServer, const std::string& strUser) {
  return MakeBaseUrl(strServer) + kGetProjsPath + "?user='" + PercentEncodeQueryValue(strUser) +
         "'";
}

std::string FetchProjectUrl(const std::string& strServer, const std::string& strUtf8Project) {
  return MakeBaseUrl(strServer) + kFetchProjectPath + "?project='" +
         PercentEncodeQueryValue(strUtf8Project) + "'";
}

bool IsReplyStatusOk(std::string_view header) {
  return header.find("HTTP/1.0 200") != std::string_view::npos ||
         header.find("HTTP/1.1 200") != std::string_view::npos;
}

bool IsProjectFileBytes(std::string_view bytes) {
  static constexpr std::string_view kStart("\x03\x00\x00\x00VQP", 7);
  return bytes.starts_with(kStart);
}

std::string ReplyTextToShow(std::string_view text) {
  std::size_t nCut = StrCharPrefix(text, kMaxShownReplyBytes);
  // A line feed is never a trail byte, so a cut before one is at a whole character.
  std::size_t nLines = 0;
  for (std::size_t i = 0; i < nCut; ++i) {
    if (text[i] == '\n' && ++nLines == kMaxShownReplyLines) nCut = i;
  }
  if (nCut == text.size()) return std::string(text);
  return std::string(text.substr(0, nCut)) + Cp("…");
}

std::string CleanSuggestedFileName(std::string_view name) {
  // "\" may be the trail byte of a double-byte character; "/" and control bytes never are.
  std::string out = StrRemoveChar(name, '\\');
  std::erase_if(out, [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '/' || c < 0x20 || c == 0x7F;
  });
  return out;
}

HttpReply HttpGetWhole(const std::string& strURL, std::size_t nLimit, const RequestLimits& limits) {
  HttpReply reply;
  auto pClient = std::make_unique<GenericHTTPClient>();
  pClient->SetStallTimeout(limits.nStallSeconds);
  pClient->SetDeadline(limits.deadline);
  if (!pClient->RequestHeaders(strURL)) return reply;
  reply.strHeader = pClient->GetResponseHeader();
  std::string buffer(std::size_t{64} << 10, '\0');
  for (;;) {
    std::size_t nRead = 0;
    auto status = pClient->ReadOnce(buffer.data(), buffer.size(), nRead);
    if (status == GenericHTTPClient::ReadStatus::End) {
      reply.nStatus = HttpReply::Status::Ok;
      break;
    }
    if (status == GenericHTTPClient::ReadStatus::Failed) {
      reply.nStatus = HttpReply::Status::Cut;
      break;
    }
    if (nRead > nLimit - reply.strBody.size()) {
      reply.nStatus = HttpReply::Status::TooLarge;
      break;
    }
    reply.strBody.append(buffer.data(), nRead);
  }
  pClient->Close();
  if (!reply.Whole()) reply.strBody.clear();
  return reply;
}

int ValidateUser(const std::string& strBaseUrl, const std::string& strUser,
                 const std::string& strPassword, const RequestLimits& limits) {
  // The URL carries the password: it lives only here, for the one request.
  HttpReply reply =
      HttpGetWhole(ValidateUserUrl(strBaseUrl, strUser, strPassword), kMaxXmlReply, limits);
  if (!reply.Whole() || !reply.StatusOk()) return kUserNoAnswer;
  return ParseValidateReply(reply.strBody);
}

bool GetProjs(const std::string& strServer, const std::string& strUser,
              std::vector<ProjectRow>& arrRows, const RequestLimits& limits) {
  arrRows.clear();
  HttpReply reply = HttpGetWhole(GetProjsUrl(strServer, strUser), kMaxXmlReply, limits);
  if (!reply.Whole() || !reply.StatusOk()) return false;
  return ParseProjectList(reply.strBody, arrRows);
}

FetchResult FetchProjectFile(const std::string& strServer, const std::string& strUtf8Project,
                             std::string& strBytes, const RequestLimits& limits) {
  strBytes.clear();
  HttpReply reply =
      HttpGetWhole(FetchProjectUrl(strServer, strUtf8Project), kMaxProjectFile, limits);
  if (reply.nStatus == HttpReply::Status::NoAnswer || !reply.StatusOk())
    return FetchResult::RequestFailed;
  if (!reply.Whole() || !IsProjectFileBytes(reply.strBody)) return FetchResult::NotAProject;
  strBytes = std::move(reply.strBody);
  return FetchResult::Ok;
}

}  // namespace vtr
