#include "server/app_server.h"

#include <memory>
#include <new>

#include "platform/codepage.h"
#include "platform/safe_file.h"
#include "server/http_client.h"
#include "server/reply_charset.h"

namespace vtr {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// A context path as a servlet container matches it: its characters as UTF-8, every byte
// but the unreserved ones and "/" escaped; a "%" and two hex digits is an escape already.
std::string PercentEncodePath(std::string_view cp936Path) {
  const std::string utf8 = Cp936ToUtf8(cp936Path);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    bool bEscape =
        c == '%' && i + 2 < utf8.size() && IsHexDigit(utf8[i + 1]) && IsHexDigit(utf8[i + 2]);
    if (IsUnreserved(c) || c == '/' || bEscape)
      out += utf8[i];
    else
      AppendEscaped(out, c);
  }
  return out;
}

}  // namespace

std::string PercentEncodeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c))
      out += ch;
    else
      AppendEscaped(out, c);
  }
  return out;
}

std::string MakeBaseUrl(std::string_view strServer) {
  std::string_view scheme = "http://";
  std::string_view rest = strServer;
  bool bTyped = false;
  for (std::string_view typed : {"http://", "https://"}) {
    if (rest.size() >= typed.size() && StrEqualNoCase(rest.substr(0, typed.size()), typed)) {
      scheme = typed;
      rest.remove_prefix(typed.size());
      bTyped = true;
      break;
    }
  }
  // "//host" and "/host" name the host after the slashes.
  if (!bTyped) rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const std::size_t slash = rest.find('/');
  std::string_view host = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  // The service paths bring their own "/".
  while (path.ends_with('/')) path.remove_suffix(1);
  return std::string(scheme) + std::string(host) + PercentEncodePath(path);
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
  // The length is spelled out because the literal holds zero bytes; taken as a C string it would
  // end after its first byte.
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

std::string SuggestedFileName(std::string_view name, std::string_view ext) {
  // "\" may be the trail byte of a double-byte character; "/" and control bytes never are.
  std::string clean = StrRemoveChar(name, '\\');
  std::erase_if(clean, [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '/' || c < 0x20 || c == 0x7F;
  });
  clean.erase(0, clean.find_first_not_of('.'));
  if (clean.empty() || ext.size() >= kMaxFileNameBytes) return {};
  // Cut where the UTF-8 form is cut: a code page 936 text round-trips through it whole.
  const std::string utf8 = Cp936ToUtf8(clean);
  const std::size_t nRoom = kMaxFileNameBytes - ext.size();
  if (utf8.size() > nRoom) {
    std::size_t nCut = nRoom;
    while (nCut > 0 && (static_cast<unsigned char>(utf8[nCut]) & 0xC0) == 0x80) --nCut;
    clean = Utf8ToCp936(std::string_view(utf8).substr(0, nCut));
  }
  return clean + std::string(ext);
}

HttpReply HttpGetWhole(const std::string& strURL, std::size_t nLimit, const RequestLimits& limits) {
  HttpReply reply;
  auto pClient = std::make_unique<GenericHTTPClient>();
  pClient->SetStallTimeout(limits.nStallSeconds);
  pClient->SetDeadline(limits.deadline);
  if (!pClient->RequestHeaders(strURL)) return reply;
  try {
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
  } catch (const std::bad_alloc&) {
    reply.nStatus = HttpReply::Status::TooLarge;
  }
  pClient->Close();
  if (!reply.Whole()) reply.strBody.clear();
  return reply;
}

// Memory running out anywhere in a request ends it as its failure.
int ValidateUser(const std::string& strBaseUrl, const std::string& strUser,
                 const std::string& strPassword, const RequestLimits& limits) {
  try {
    // The URL carries the password: it lives only here, for the one request.
    HttpReply reply =
        HttpGetWhole(ValidateUserUrl(strBaseUrl, strUser, strPassword), kMaxXmlReply, limits);
    if (!reply.Whole() || !reply.StatusOk()) return kUserNoAnswer;
    return ParseValidateReply(reply.strBody, ReplyCharset(reply.strHeader));
  } catch (const std::bad_alloc&) {
    return kUserNoAnswer;
  }
}

bool GetProjs(const std::string& strServer, const std::string& strUser,
              std::vector<ProjectRow>& arrRows, const RequestLimits& limits) {
  arrRows.clear();
  try {
    HttpReply reply = HttpGetWhole(GetProjsUrl(strServer, strUser), kMaxXmlReply, limits);
    if (!reply.Whole() || !reply.StatusOk()) return false;
    return ParseProjectList(reply.strBody, arrRows, ReplyCharset(reply.strHeader));
  } catch (const std::bad_alloc&) {
    arrRows.clear();
    return false;
  }
}

FetchResult FetchProjectFile(const std::string& strServer, const std::string& strUtf8Project,
                             std::string& strBytes, const RequestLimits& limits) {
  strBytes.clear();
  try {
    HttpReply reply =
        HttpGetWhole(FetchProjectUrl(strServer, strUtf8Project), limits.nMaxProjectFile, limits);
    if (reply.nStatus == HttpReply::Status::NoAnswer || !reply.StatusOk())
      return FetchResult::RequestFailed;
    if (!reply.Whole() || !IsProjectFileBytes(reply.strBody)) return FetchResult::NotAProject;
    strBytes = std::move(reply.strBody);
    return FetchResult::Ok;
  } catch (const std::bad_alloc&) {
    return FetchResult::NotAProject;
  }
}

}  // namespace vtr
