#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/http_client.h"
#include "tests/support/fake_app_server.h"
#include "tests/support/raw_http_server.h"
#include "tests/support/test_env.h"

namespace {

using vtr::test::FakeAppServer;
using vtr::test::FakeReply;
using vtr::test::RawHttpServer;
using ReadStatus = GenericHTTPClient::ReadStatus;

constexpr const char* kAgent = GenericHTTPClient::kDownloadAgent;

// The cookie store outlives a single client, so it is emptied before each test. A cookie left from
// an earlier test would add a Cookie line and break the comparisons of whole requests.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { GenericHTTPClient::ForgetCookies(); }
};

// Counts the entries of /proc/self/fd, so it needs Linux. The descriptor that the iteration itself
// holds is counted too, equally in each call, which is why a result means something only when
// compared with another one.
std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

// The port is known only once the server runs, so the expected Host line has to be built for each
// request.
std::string HostLine(int port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

// Reads the whole body as the download does, in pieces of 4,096 bytes; the status that
// ended the loop tells how the body ended.
ReadStatus ReadAll(GenericHTTPClient& client, std::string& strBody,
                   std::vector<std::size_t>* pPieces = nullptr) {
  std::string buffer(4096, '\0');
  std::size_t nRead = 0;
  ReadStatus status;
  // Both End and Failed leave the loop, so a broken transfer cannot keep it running. The caller
  // has to look at the returned status, because strBody alone does not tell a complete body from a
  // cut one.
  while ((status = client.ReadOnce(buffer.data(), buffer.size(), nRead)) == ReadStatus::Piece) {
    // Only the first nRead bytes belong to this piece; the rest of the buffer may still hold bytes
    // of an earlier one. The append goes by count, so zero bytes in a project file survive.
    strBody.append(buffer.data(), nRead);
    if (pPieces) pPieces->push_back(nRead);
  }
  return status;
}

TEST(ParseURL, SplitsAsTheServerTextIsTyped) {
  struct Row {
    std::string url, protocol, address;
    int port;
    std::string path;
  };
  const Row rows[] = {
      {"host", "http", "host", 80, ""},
      {"host:8080/servlet/x?user='a'&b=1", "http", "host", 8080, "/servlet/x?user='a'&b=1"},
      {"http://10.0.0.7:81", "http", "10.0.0.7", 81, ""},
      {"https://host/p", "https", "host", 443, "/p"},
      {"HTTP://host/p", "HTTP", "host", 80, "/p"},
      // Any spelling of https is TLS, so it defaults to the TLS port.
      {"HTTPS://host/p", "HTTPS", "host", 443, "/p"},
      {"ftp://host/p", "ftp", "host", 80, "/p"},
      {"http://host:/p", "http", "host", 0, "/p"},
      {"http://host:8080x/p", "http", "host", 8080, "/p"},
      {"host/a:b", "http", "host", 80, "/a:b"},
      {"host/a@b", "http", "host", 80, "/a@b"},
      {"http://host/" + std::string(1022, 'p'), "http", "host", 80, "/" + std::string(1022, 'p')},
  };
  for (const Row& row : rows) {
    std::string protocol, address, path;
    int port = -1;
    ASSERT_TRUE(GenericHTTPClient::ParseURL(row.url, protocol, address, port, path)) << row.url;
    EXPECT_EQ(protocol, row.protocol) << row.url;
    EXPECT_EQ(address, row.address) << row.url;
    EXPECT_EQ(port, row.port) << row.url;
    EXPECT_EQ(path, row.path) << row.url;
  }
}

TEST(ParseURL, RefusesWhatItWouldHaveToCut) {
  const std::string refused[] = {
      "http://host:65536/p",
      "http://host:99999999999999999999/p",
      "http://host/" + std::string(1023, 'p'),
      "http://" + std::string(1024, 'h') + "/p",
      // User information would make the host of the text before "@".
      "http://admin:secret@host:8080/p",
      "127.0.0.1:81@host",
      "https://u@host",
      "http://admin:secret%40host:8080/p",
      "//u@host/p",
  };
  for (const std::string& url : refused) {
    std::string protocol = "x", address = "x", path = "x";
    int port = -1;
    EXPECT_FALSE(GenericHTTPClient::ParseURL(url, protocol, address, port, path)) << url.size();
    EXPECT_EQ(address, "x");
  }
}

TEST(PostArguments, RefusesWhatItWouldHaveToCut) {
  GenericHTTPClient client;
  // The longest pair accepted: a name of 255 and a value of 1,023 characters. One character more
  // in either is refused, and the value limit holds for a file argument as well.
  EXPECT_TRUE(client.AddPostArgument(std::string(255, 'n'), std::string(1023, 'v'), false));
  EXPECT_FALSE(client.AddPostArgument(std::string(256, 'n'), "v", false));
  EXPECT_FALSE(client.AddPostArgument("n", std::string(1024, 'v'), true));
  // Only the accepted pair is stored; a refused argument leaves no shortened entry behind.
  ASSERT_EQ(client.PostArguments().size(), 1u);
  client.ClearPostArguments();
  EXPECT_TRUE(client.PostArguments().empty());
}

TEST(ContentType, ComesFromTheMimeDatabaseByExtension) {
  EXPECT_EQ(GenericHTTPClient::GetContentType("/tmp/notes.txt"), "text/plain");
  // An extension without a known type, a missing extension and an empty path share one fallback
  // type. The multipart test below relies on it for the Content-Type line of its file part.
  EXPECT_EQ(GenericHTTPClient::GetContentType("/tmp/t/p.vqp"), "application/octet-stream");
  EXPECT_EQ(GenericHTTPClient::GetContentType("/tmp/t/noextension"), "application/octet-stream");
  EXPECT_EQ(GenericHTTPClient::GetContentType(""), "application/octet-stream");
}

// The upload of a user name and a 3-byte project file, byte for byte, as the fake server
// takes it apart and as it went over the wire.
TEST_F(HttpClientTest, MultipartBodyAndHeadersAreExact) {
  const std::string path = vtr::test::TempDir() + "/p.vqp";
  vtr::test::WriteFile(path, "abc");
  const std::string body =
      "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
      "Content-Disposition: form-data; name=\"SubmitUser\"\r\n"
      "\r\n"
      "u\r\n"
      "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"" + path + "\"\r\n"
      "Content-Type: application/octet-stream\r\n"
      "\r\n"
      "abc\r\n"
      "----MULTI-PARTS-FORM-DATA-BOUNDARY--\r";
  const std::string length = std::to_string(body.size());

  FakeAppServer server;
  GenericHTTPClient client;
  ASSERT_TRUE(client.AddPostArgument("SubmitUser", "u", false));
  ASSERT_TRUE(client.AddPostArgument("file", path, true));
  ASSERT_TRUE(
      client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent));
  EXPECT_EQ(client.GetResponseBody(), "success");
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& req = requests[0];
  EXPECT_EQ(req.strMethod, "POST");
  EXPECT_EQ(req.strService, "FlowSubmit");
  EXPECT_EQ(req.strVersion, "HTTP/1.0");
  EXPECT_EQ(req.Header("Content-Type"),
            "multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY");
  EXPECT_EQ(req.Header("Content-Length"), length);
  EXPECT_EQ(req.strBody, body);

  RawHttpServer raw("HTTP/1.0 200 OK\r\n\r\nsuccess");
  ASSERT_TRUE(client.Request(raw.Url("/servlet/com.tesk.quorbine.designer.FlowSubmit"),
                             GenericHTTPClient::kRequestPostMultipart, kAgent));
  ASSERT_EQ(raw.Requests().size(), 1u);
  const std::string head =
      "POST /servlet/com.tesk.quorbine.designer.FlowSubmit HTTP/1.0\r\n" + HostLine(raw.Port()) +
      "User-Agent: VANTREL(0.9/;p)\r\n"
      "Accept: */*\r\n"
      "Content-Type: multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
      "Content-Length: " + length + "\r\n"
      "\r\n";
  EXPECT_EQ(raw.Requests()[0], head + body);
}

// The file name is a quoted string: a quote or a backslash in the path is escaped, so
// that it cannot end the name early, and reading the string back gives the path's bytes.
// A line break, which no header line can carry, fails the request before it is sent.
TEST_F(HttpClientTest, TheFileNameIsTheQuotedPath) {
  const std::string dir = vtr::test::TempDir();
  const std::string path = dir + "/a\"b\\c\" \xB9\xA4.vqp";
  vtr::test::WriteFile(path, "abc");
  FakeAppServer server;
  GenericHTTPClient client;
  ASSERT_TRUE(client.AddPostArgument("file", path, true));
  ASSERT_TRUE(
      client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent));
  ASSERT_EQ(server.Requests().size(), 1u);
  const std::string body = server.Requests()[0].strBody;
  const std::string quoted = "\"" + dir + "/a\\\"b\\\\c\\\" \xB9\xA4.vqp\"";
  EXPECT_NE(body.find("; filename=" + quoted +
                      "\r\nContent-Type: application/octet-stream\r\n\r\nabc\r\n"),
            std::string::npos)
      << body;
  std::string read;
  for (std::size_t i = body.find("filename=\"") + 10; i < body.size() && body[i] != '"'; ++i) {
    if (body[i] == '\\') ++i;
    read += body[i];
  }
  EXPECT_EQ(read, path);

  for (const char* pszBreak : {"\r", "\n"}) {
    const std::string broken = dir + "/x" + pszBreak + "Content-Type: text/html.vqp";
    vtr::test::WriteFile(broken, "abc");
    GenericHTTPClient refused;
    ASSERT_TRUE(refused.AddPostArgument("file", broken, true));
    EXPECT_FALSE(
        refused.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent));
  }
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A file part over the limit, from a file or from bytes the request holds, fails the
// request with nothing sent; one of the limit's size goes whole.
TEST_F(HttpClientTest, AFilePartOverTheLimitIsNotSent) {
  const std::string path = vtr::test::TempDir() + "/p.vqp";
  vtr::test::WriteFile(path, "abcd");
  FakeAppServer server;
  for (const std::size_t nLimit : {std::size_t{3}, std::size_t{4}}) {
    for (const bool bFromMemory : {false, true}) {
      GenericHTTPClient client;
      client.SetMaxFileBytes(nLimit);
      ASSERT_TRUE(bFromMemory ? client.AddPostFileBytes("file", path, "abcd")
                              : client.AddPostArgument("file", path, true));
      EXPECT_EQ(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent),
                nLimit == 4)
          << nLimit << bFromMemory;
    }
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests)
    EXPECT_NE(request.strBody.find("\r\n\r\nabcd\r\n"), std::string::npos) << request.strBody;
}

TEST_F(HttpClientTest, AFileThatCannotBeOpenedSendsAnEmptyPart) {
  FakeAppServer server;
  GenericHTTPClient client;
  // An empty path cannot be opened. The part is still sent with its headers and no content, and
  // the request counts as successful, so the caller gets no sign from Request that the file was
  // missing.
  ASSERT_TRUE(client.AddPostArgument("file", "", true));
  ASSERT_TRUE(
      client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].strBody,
            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n\r\n"
            "----MULTI-PARTS-FORM-DATA-BOUNDARY--\r");
}

TEST_F(HttpClientTest, FormPostJoinsTheArgumentsUnencoded) {
  FakeAppServer server;
  GenericHTTPClient client;
  ASSERT_TRUE(client.AddPostArgument("user", "a b", false));
  ASSERT_TRUE(client.AddPostArgument("x", "'1'&", false));
  ASSERT_TRUE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPost, kAgent));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // The blank and the quotes go out as they are. The last "&" is part of the second value, not a
  // separator, so a receiver cannot tell the two apart.
  EXPECT_EQ(server.Requests()[0].strBody, "user=a b&x='1'&");

  // A form body longer than it may be is refused before anything is sent.
  GenericHTTPClient tooLong;
  // Each argument is within its own limit, but joined they make 1,002 + 1 + 32 = 1,035 characters.
  ASSERT_TRUE(tooLong.AddPostArgument("a", std::string(1000, 'v'), false));
  ASSERT_TRUE(tooLong.AddPostArgument("b", std::string(30, 'v'), false));
  EXPECT_FALSE(tooLong.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPost, kAgent));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpClientTest, DownloadSendsTheGetLineAndAgentAndReadsTheBody) {
  FakeAppServer server;
  // The length is given because the text holds zero bytes; without it the string would end after
  // the first byte.
  std::string project("\x03\0\0\0VQP", 7);
  // Makes 10,007 bytes, which fill two buffers of 4,096 and leave 1,815 for the last piece. A size
  // that was a multiple of the buffer would not test the short last piece.
  project += std::string(10000, 'p');
  server.SetReply("FetchProject", FakeReply().Body(project));

  GenericHTTPClient client;
  // The project name travels as its UTF-8 bytes between single quotes.
  ASSERT_TRUE(client.RequestHeaders(server.Url("FetchProject", "project='中文'")));
  // The status line can be checked here, before any of the body has been read with ReadOnce.
  EXPECT_NE(client.GetResponseHeader().find("HTTP/1.1 200"), std::string::npos);
  std::string strBody;
  std::vector<std::size_t> pieces;
  ReadStatus status = ReadAll(client, strBody, &pieces);
  client.Close();
  EXPECT_EQ(status, ReadStatus::End);
  EXPECT_EQ(strBody, project);
  // Every piece is as full as the body allows.
  EXPECT_EQ(pieces, (std::vector<std::size_t>{4096, 4096, 1815}));

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].strMethod, "GET");
  EXPECT_EQ(requests[0].strTarget,
            "/servlet/com.tesk.quorbine.designer.FetchProject?project='中文'");
  EXPECT_EQ(requests[0].Param("project"), "'中文'");
  EXPECT_EQ(requests[0].strVersion, "HTTP/1.0");
  EXPECT_EQ(requests[0].Header("User-Agent"), "VANTREL(0.9/;p)");
  EXPECT_EQ(requests[0].Header("Accept"), "*/*");
}

TEST_F(HttpClientTest, GetOnTheWireAndTheRawReplyHeader) {
  // The doubled and trailing blanks around the last value are there on purpose: the header is
  // handed out as received, not trimmed.
  const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-A:  b \r\n\r\n";
  RawHttpServer server(header + "body");
  GenericHTTPClient client;
  ASSERT_TRUE(
      client.Request(server.Url("/p?user='u'&x=%41"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetResponseHeader(), header);
  EXPECT_EQ(client.GetResponseBody(), "body");
  ASSERT_EQ(server.Requests().size(), 1u);
  // "%41" has to arrive as typed. Decoding it to "A", or encoding the quotes, would change the
  // query the server sees.
  EXPECT_EQ(server.Requests()[0], "GET /p?user='u'&x=%41 HTTP/1.0\r\n" + HostLine(server.Port()) +
                                      "User-Agent: VANTREL(0.9/;p)\r\n"
                                      "Accept: */*\r\n\r\n");
}

TEST_F(HttpClientTest, TheRawHeaderJoinsItsLinesByCrLfWhateverTheServerSent) {
  // Mixes bare line feeds with CR LF, and the blank line that ends the header is a bare line feed
  // as well. The body must still begin at the right byte.
  RawHttpServer server("HTTP/1.0 200 OK\nContent-Type: text/plain\r\nX-A: b\n\nbody");
  GenericHTTPClient client;
  ASSERT_TRUE(client.Request(server.Url("/p"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetResponseHeader(), "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-A: b\r\n\r\n");
  EXPECT_EQ(client.GetResponseBody(), "body");
}

TEST_F(HttpClientTest, ControlCharactersInTheUrlAreRefusedUnsent) {
  FakeAppServer server;
  GenericHTTPClient client;
  // Sent as it stands, the CR LF would end the request line and turn the rest into a header line
  // of its own.
  EXPECT_FALSE(client.Request(server.Url("GetProjs", "user='u'\r\nX-Injected: 1"),
                              GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetLastError(), CURLE_URL_MALFORMAT);
  EXPECT_FALSE(client.Request("http://bad@host/p", GenericHTTPClient::kRequestGet, kAgent));
  ASSERT_TRUE(client.Request(server.Url("GetProjs"), GenericHTTPClient::kRequestGet, kAgent));
  // One request in total, the last one: the refused URLs never reached the server, and a refusal
  // does not stop the client from being used again.
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpClientTest, AFullRequestKeepsAtMostTheBodyCap) {
  FakeAppServer server;
  std::string big;
  // Running numbers instead of one repeated character, so that a lost, doubled or shifted block
  // changes the text. The loop may overshoot, so the next line trims to the exact size.
  for (int i = 0; big.size() < 150000; ++i) big += std::to_string(i) + ",";
  big.resize(150000);
  server.SetReply("FlowSubmit", FakeReply().Body(big));
  GenericHTTPClient client;
  ASSERT_TRUE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  // The cap is 99,999 bytes. The surplus is dropped and Request still succeeds, so IsBodyCut is
  // what tells a caller that the body is incomplete.
  EXPECT_EQ(client.GetResponseBody().size(), 99999u);
  EXPECT_EQ(client.GetResponseBody(), big.substr(0, 99999));
  EXPECT_EQ(client.GetResponseBody().c_str()[99999], '\0');
  EXPECT_TRUE(client.IsBodyCut());

  // A body of exactly the cap is complete. This also shows that the flag of the previous request
  // does not stick to the client.
  server.SetReply("FlowSubmit", FakeReply().Body(big.substr(0, 99999)));
  ASSERT_TRUE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetResponseBody().size(), 99999u);
  EXPECT_FALSE(client.IsBodyCut());
}

TEST_F(HttpClientTest, AnEmptyBodyFailsButKeepsTheHeader) {
  FakeAppServer server;
  server.SetReply("FlowSubmit", FakeReply().Body(""));
  GenericHTTPClient client;
  // Request wants at least one byte of body, even when the status is 200. The header is kept so
  // that the caller can still see what the server answered.
  EXPECT_FALSE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_NE(client.GetResponseHeader().find("HTTP/1.1 200"), std::string::npos);

  server.SetReply("FlowSubmit", FakeReply().Status(500).Body("broken"));
  // The status code plays no part in the result: a 500 with a body counts as success, and a caller
  // that cares has to read the header.
  EXPECT_TRUE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_NE(client.GetResponseHeader().find("HTTP/1.1 500"), std::string::npos);
  // The header of the earlier 200 reply must be replaced, not added to.
  EXPECT_EQ(client.GetResponseHeader().find(" 200"), std::string::npos);
}

TEST_F(HttpClientTest, ACutTransferIsAFailureNotAShortBody) {
  FakeAppServer server;
  server.SetReply("FetchProject", FakeReply().Body(std::string(20000, 'x')).CutAfter(9000));
  server.SetReply("FlowSubmit", FakeReply().Body(std::string(500, 's')).CutAfter(100));

  GenericHTTPClient download;
  // Succeeds because the header arrives whole; the break comes 9,000 bytes into the body and shows
  // only while reading.
  ASSERT_TRUE(download.RequestHeaders(server.Url("FetchProject")));
  std::string strBody;
  EXPECT_EQ(ReadAll(download, strBody), ReadStatus::Failed);
  EXPECT_EQ(strBody.size(), 9000u);  // what came is still handed out
  download.Close();
  EXPECT_EQ(ReadAll(download, strBody), ReadStatus::Failed);  // no request open

  GenericHTTPClient upload;
  // Request reads the body itself, so the same kind of break makes the whole call fail, although
  // 100 of 500 bytes came.
  EXPECT_FALSE(upload.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));

  // A server that closes without a reply.
  RawHttpServer silent("");
  GenericHTTPClient nothing;
  EXPECT_FALSE(nothing.RequestHeaders(silent.Url("/p")));
  EXPECT_EQ(ReadAll(nothing, strBody), ReadStatus::Failed);
}

TEST_F(HttpClientTest, ARefusedPortFailsPromptlyWithNothingLeftOpen) {
  int port = vtr::test::RefusedLoopbackPort();
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/p";
  GenericHTTPClient warmUp;  // the library's own first-use files
  EXPECT_FALSE(warmUp.Request(url, GenericHTTPClient::kRequestGet, kAgent));

  // Counted only after the first request, since files the library opens once and keeps would
  // otherwise look like a leak.
  std::size_t nOpen = OpenDescriptors();
  auto start = std::chrono::steady_clock::now();
  GenericHTTPClient client;
  EXPECT_FALSE(client.Request(url, GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetLastError(), CURLE_COULDNT_CONNECT);
  EXPECT_FALSE(client.RequestHeaders(url));
  std::string strBody;
  EXPECT_EQ(ReadAll(client, strBody), ReadStatus::Failed);
  client.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The client still exists here, so its descriptors must have been released by the failed calls
  // and Close, not by its destructor.
  EXPECT_EQ(OpenDescriptors(), nOpen);
}

TEST_F(HttpClientTest, AStalledRequestIsAbandonedFromAnotherThread) {
  FakeAppServer server;
  server.SetReply("FlowSubmit", FakeReply().Body("success").Delay(vtr::test::kForever));
  GenericHTTPClient client;
  ASSERT_TRUE(client.AddPostArgument("SubmitUser", "u", false));
  // Starts as true, so that the false checked below can only come from Request.
  bool bResult = true;
  std::thread worker([&] {
    bResult =
        client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestPostMultipart, kAgent);
  });
  // Waits until the request has reached the server. Given up any earlier, the client might send
  // nothing, and the count of one request below would not hold.
  ASSERT_TRUE(server.WaitForRequests(1));
  client.Abandon();
  // The join comes before bResult and the last error are read, because the worker writes both.
  worker.join();
  EXPECT_FALSE(bResult);
  EXPECT_EQ(client.GetLastError(), CURLE_ABORTED_BY_CALLBACK);
  // Once given up, the client sends nothing more.
  EXPECT_FALSE(client.Request(server.Url("GetProjs"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpClientTest, CookiesLastForTheRunAcrossClients) {
  FakeAppServer server;
  server.SetReply("ValidateUser",
                  FakeReply().Header("Set-Cookie", "JSESSIONID=s1; Path=/").Body("<r/>"));
  GenericHTTPClient login;
  ASSERT_TRUE(login.Request(server.Url("ValidateUser"), GenericHTTPClient::kRequestGet, kAgent));
  GenericHTTPClient upload;
  // A different client from the one that logged in, yet it has to send the session cookie.
  ASSERT_TRUE(upload.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  GenericHTTPClient::ForgetCookies();
  ASSERT_TRUE(upload.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // The three requests in order: before a cookie was set, with it, and after ForgetCookies.
  EXPECT_FALSE(requests[0].HasHeader("Cookie"));
  EXPECT_EQ(requests[1].Header("Cookie"), "JSESSIONID=s1");
  EXPECT_FALSE(requests[2].HasHeader("Cookie"));
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerCertificate) {
  FakeAppServer server(FakeAppServer::Security::Tls);
  // A trust store of the test's own, so that the refusal does not depend on what
  // certificates this machine holds.
  FakeAppServer stranger(FakeAppServer::Security::Tls);
  GenericHTTPClient client;
  // Trusts the certificate of the other server, so the connection must fail at verification and
  // not for want of a trust store.
  GenericHTTPClient::SetTrustedCertificates(stranger.CertificateFile());
  EXPECT_FALSE(client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent));
  EXPECT_EQ(client.GetLastError(), CURLE_PEER_FAILED_VERIFICATION);

  GenericHTTPClient::SetTrustedCertificates(server.CertificateFile());
  bool bOk = client.Request(server.Url("FlowSubmit"), GenericHTTPClient::kRequestGet, kAgent);
  // The setting is static, so it is changed back before the assertion below can leave the test.
  // That is why the result is held in bOk first.
  GenericHTTPClient::SetTrustedCertificates("");
  ASSERT_TRUE(bOk) << client.GetLastError();
  EXPECT_EQ(client.GetResponseBody(), "success");
  EXPECT_EQ(server.Requests().size(), 1u);  // the refused handshake never became a request
}

}  // namespace
