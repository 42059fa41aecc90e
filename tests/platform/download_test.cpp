// Tests for the downloader against a local HTTP server and the file system, down to its error texts.
#include "platform/curl/curl_downloader.h"

#include "platform/curl/curl_api.h"
#include "tests/support/http_test_server.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>
#include <vector>

namespace tiga {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Reply = HttpTestServer::Reply;

// Fetches from a local HTTP server, from file addresses and from a content folder, and compares
// the error and text that come back. The builders at the top make the server's replies, including
// a gzip stream written bit by bit; tables of cases then pair a reply or an address with the
// expected outcome. Most tests go through DownloadTest::fetch, which starts one fetch, waits for
// it to settle and only then reads it. The last group swaps in a downloader whose libcurl file
// does not exist, to show which kinds of address still work.
constexpr size_t kSmallCap = 64 * 1024;

// Uses the steady clock, so a change of the system time during a test cannot upset the measured
// spans.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Searching backwards from position 0 can match only at 0, so the rest of the text is never
// scanned.
bool startsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// The test server's address under another scheme.
std::string withScheme(const HttpTestServer& server, std::string_view scheme, std::string_view path) {
    // The port stays the same whatever the scheme, so an https or ftp address still points at a
    // server that speaks plain HTTP.
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(server.port()) + std::string(path);
}

// ---- a gzip stream made by hand, so that a test can send a small reply that grows large once decoded

class BitWriter {
public:
    // Deflate packs bits from the low end of each byte.
    void bits(uint32_t value, int count) {
        // Writes the lowest bit first: bits(1, 2) puts a 1 and then a 0.
        for (int i = 0; i < count; ++i) put((value >> i) & 1);
    }
    // Huffman codes go in from their top bit down.
    void code(uint32_t value, int length) {
        // Writes the highest bit first: code(0xC5, 8) puts 1, 1, 0, 0, 0, 1, 0, 1.
        for (int i = length - 1; i >= 0; --i) put((value >> i) & 1);
    }
    // Sends out the last, partly filled byte with its unused high bits left at zero. Call it once,
    // after the last bit: the partial byte is not cleared, so a second call would append it again.
    std::string finish() {
        if (used_ > 0) out_ += static_cast<char>(byte_);
        return out_;
    }

private:
    // Fills a byte from bit 0 upwards and moves it to the output at the eighth bit. The stream's
    // first three bits here are 1, 1, 0, so its first byte begins as binary 011.
    void put(uint32_t bit) {
        byte_ |= bit << used_;
        if (++used_ == 8) {
            out_ += static_cast<char>(byte_);
            byte_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    uint32_t byte_ = 0;
    int used_ = 0;
};

// Deflate's fixed table gives bytes 0 to 143 eight-bit codes from 0x30 and the rest nine-bit codes
// from 0x190. The letter 'a' is 0x61, so it is written as 0x91.
void fixedLiteral(BitWriter& out, unsigned char byte) {
    if (byte < 144) out.code(0x30 + byte, 8);
    else out.code(0x190 + (byte - 144), 9);
}

// The CRC-32 that gzip stores after the data, worked out bit by bit without building the repeated
// text. A count of zero gives 0.
uint32_t crc32Repeated(unsigned char byte, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= byte;
        // Subtracting the low bit from zero gives all ones when that bit is set and zero
        // otherwise, so the polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Low byte first, as gzip's closing fields require: 1000 is written as E8 03 00 00.
void littleEndian32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `count` copies of `byte` as one literal followed by copies of the longest length (258) one byte back.
std::string gzipRepeated(unsigned char byte, size_t count) {
    BitWriter deflate;
    deflate.bits(1, 1);  // the last block
    deflate.bits(1, 2);  // fixed Huffman codes
    // For 1000 bytes: one literal leaves 999, three copies of 258 leave 225, and those go out as
    // literals. For a mebibyte, 4064 copies and 64 literals come to less than 7 KB.
    size_t left = count;
    if (left > 0) {
        // The literal has to come first, because a copy from one byte back needs a byte that is
        // already there.
        fixedLiteral(deflate, byte);
        --left;
    }
    for (; left >= 258; left -= 258) {
        // In the fixed table, symbols 280 to 287 have eight-bit codes from 0xC0, so 285 is 0xC5.
        // Neither this length nor the distance below takes extra bits.
        deflate.code(0xC5, 8);  // length symbol 285: 258 bytes
        deflate.code(0, 5);     // distance symbol 0: one byte back
    }
    for (; left > 0; --left) fixedLiteral(deflate, byte);
    deflate.code(0, 7);  // end of block
    // The explicit length keeps the zero bytes of the header; without it the string would end
    // after the third byte.
    std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += deflate.finish();
    // The checksum comes before the size, in that order, and both describe the decoded bytes
    // rather than the compressed ones.
    littleEndian32(gzip, crc32Repeated(byte, count));
    littleEndian32(gzip, static_cast<uint32_t>(count));
    return gzip;
}

Reply gzipReply(size_t decodedBytes) {
    Reply reply;
    reply.body = gzipRepeated('a', decodedBytes);
    reply.headers = {{"Content-Encoding", "gzip"}};
    return reply;
}

Reply replyWith(int status, std::string reason, std::string body) {
    Reply reply;
    reply.status = status;
    reply.reason = std::move(reason);
    reply.body = std::move(body);
    return reply;
}

Reply delayed(double seconds, std::string body) {
    Reply reply;
    reply.delaySeconds = seconds;
    reply.body = std::move(body);
    return reply;
}

Reply redirectTo(std::string location) {
    Reply reply = replyWith(302, "Found", "");
    reply.headers = {{"Location", std::move(location)}};
    return reply;
}

// The server makes up the body itself, as a run of 'x'. Without a Content-Length the receiver
// cannot know the size before the bytes have arrived.
Reply filler(size_t bytes, bool sendContentLength) {
    Reply reply;
    reply.bodyBytes = bytes;
    reply.sendContentLength = sendContentLength;
    return reply;
}

// The outcome of one finished fetch, copied out of it. An empty error means success, and seconds
// runs from just before the start until settle returned.
struct Result {
    std::string error;
    std::string text;
    double seconds = 0;
};

class DownloadTest : public ::testing::Test {
protected:
    // A proxy set on the machine would stand between the downloader and 127.0.0.1.
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
    }

    // Turns the asynchronous downloader into a plain call. settle waits for whatever is running,
    // so error and text are final when they are read.
    Result fetch(const std::string& address, FetchOptions options = {}) {
        const Clock::time_point begin = Clock::now();
        std::shared_ptr<const Fetch> started = downloader->start(address, options);
        downloader->settle();
        // An expectation rather than an assertion, because the ASSERT macros work only in
        // functions that return nothing.
        EXPECT_TRUE(started->isDone()) << address;
        return {started->error(), started->text(), secondsSince(begin)};
    }

    // Declared first so that it goes last: every test's fetches are cancelled before the server stops.
    HttpTestServer server;
    std::unique_ptr<Downloader> downloader = makeCurlDownloader();
};

// ---- what the server answers, and how it reaches the game

struct ReplyCase {
    const char* name;
    Reply reply;
    std::string error;  // exactly
    std::string text;   // exactly
    // GoogleTest finds this function by itself and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }
};

class DownloadReplies : public DownloadTest, public ::testing::WithParamInterface<ReplyCase> {};

// Both texts are compared whole, so a body must survive an error status unchanged and a good reply
// must leave the error empty.
TEST_P(DownloadReplies, GiveTheirErrorAndBody) {
    server.route("/doc", GetParam().reply);
    const Result got = fetch(server.url("/doc"));
    EXPECT_EQ(got.error, GetParam().error);
    EXPECT_EQ(got.text, GetParam().text);
}

const ReplyCase kReplies[] = {
    {"Good", replyWith(200, "OK", "<quiz/>"), "", "<quiz/>"},
    {"BadRequest", replyWith(400, "Bad", "no"), "HTTP 400 Bad Request", "no"},
    {"NotFoundKeepsBody", replyWith(404, "Nope", "<h1>gone</h1>"), "HTTP 404 Not Found", "<h1>gone</h1>"},
    {"ServerErrorKeepsBody", replyWith(500, "Oops", "<error>db down</error>"), "HTTP 500 Internal Server Error",
     "<error>db down</error>"},
    {"UnknownStatusHasNoReason", replyWith(418, "Teapot", "short"), "HTTP 418", "short"},
    // Only a success is a document: a status a redirect did not resolve fails as an error status does.
    {"StatusOutsideSuccessIsAnError", replyWith(399, "Odd", "fine"), "HTTP 399", "fine"},
    {"NoContentIsASuccess", replyWith(204, "No Content", ""), "", ""},
    {"NoContentLength", filler(3000, false), "", std::string(3000, 'x')},
    {"Compressed", gzipReply(1000), "", std::string(1000, 'a')},
};
// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Download, DownloadReplies, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// No route is set here, so the answer is the server's own, and its body must be kept along with
// the error.
TEST_F(DownloadTest, UnknownPathIsTheServersNotFound) {
    const Result got = fetch(server.url("/missing"));
    EXPECT_EQ(got.error, "HTTP 404 Not Found");
    EXPECT_NE(got.text.find("404 Not Found"), std::string::npos) << got.text;
}

TEST_F(DownloadTest, SchemeIsReadWhateverItsCase) {
    server.route("/doc", replyWith(200, "OK", "text"));
    EXPECT_EQ(fetch(withScheme(server, "HTTP", "/doc")).text, "text");
}

TEST_F(DownloadTest, FollowsARedirect) {
    server.route("/old", redirectTo("/new"));
    server.route("/new", replyWith(200, "OK", "moved here"));
    const Result got = fetch(server.url("/old"));
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.text, "moved here");
}

TEST_F(DownloadTest, GivesUpAfterFiveRedirects) {
    // The route leads back to itself, so only a limit on redirects can end the fetch.
    server.route("/loop", redirectTo("/loop"));
    const Result got = fetch(server.url("/loop"));
    EXPECT_TRUE(startsWith(got.error, "Failed: ")) << got.error;
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(server.requests("/loop"), 6);  // the first request and five more
}

// ---- failures that are not the server's answer

struct FailureCase {
    const char* name;
    // A function instead of a text, because the table is built before any test's server exists and
    // its port is known only then. The lambdas capture nothing, so they convert to plain pointers.
    std::string (*address)(const HttpTestServer& server);
    std::string errorStart;
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class DownloadFailures : public DownloadTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // The first route answers properly on purpose: if one of the refused addresses were followed
    // after all, its text would show up in the result.
    void SetUp() override {
        server.route("/doc", replyWith(200, "OK", "should not arrive"));
        server.route("/to-file", redirectTo("file:///etc/hostname"));
        server.route("/to-ftp", redirectTo(withScheme(server, "ftp", "/doc")));
    }
};

// The game looks for "404" in the text, so no port (nor any other number) may leak into it from curl's
// own messages.
TEST_P(DownloadFailures, SayWhyWithoutTheAddress) {
    const std::string address = GetParam().address(server);
    FetchOptions options;
    options.timeoutSeconds = 20;  // a hung case fails rather than holding up the suite; a slow resolver still answers
    const Result got = fetch(address, options);
    EXPECT_TRUE(startsWith(got.error, GetParam().errorStart)) << got.error;
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(got.error.find_first_of("0123456789"), std::string::npos) << got.error;
}

// Must stand above the table that copies it: both are built at start-up in the order they appear
// in the file.
const std::string kUnsupported = "Failed: Unsupported protocol";  // curl's own name for it

// Names under .invalid are reserved and never resolve, so that case needs no network. Where only
// "Failed: " is given, the rest of the message is left open.
const FailureCase kFailures[] = {
    {"RefusedPort",
     [](const HttpTestServer&) { return "http://127.0.0.1:" + std::to_string(HttpTestServer::refusedPort()) + "/doc"; },
     "Failed: "},
    {"UnresolvableName", [](const HttpTestServer&) { return std::string("http://questions.tiga.invalid/doc"); },
     "Host Not Found: questions.tiga.invalid"},
    {"TlsToPlainServer", [](const HttpTestServer& s) { return withScheme(s, "https", "/doc"); }, "Failed: "},
    // Refused before any connection is made, rather than failing at the other end.
    {"RedirectToFile", [](const HttpTestServer& s) { return s.url("/to-file"); }, kUnsupported},
    {"RedirectToFtp", [](const HttpTestServer& s) { return s.url("/to-ftp"); }, kUnsupported},
    {"Ftp", [](const HttpTestServer& s) { return withScheme(s, "ftp", "/doc"); }, "Failed: "},
    {"Gopher", [](const HttpTestServer& s) { return withScheme(s, "gopher", "/doc"); }, "Failed: "},
    {"Data", [](const HttpTestServer&) { return std::string("data:text/plain,hello"); }, "Failed: "},
};
INSTANTIATE_TEST_SUITE_P(Download, DownloadFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, UnsupportedSchemeNamesTheAcceptedKinds) {
    // Looks for each accepted kind by itself, so the sentence around them may change without
    // breaking the test.
    const Result got = fetch("ftp://example.com/questions.xml");
    for (const char* kind : {"http://", "https://", "file:", "content folder"})
        EXPECT_NE(got.error.find(kind), std::string::npos) << got.error;
}

// ---- the size cap

struct SizeCase {
    const char* name;
    Reply reply;
    bool fits;
    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }
};

class DownloadSizes : public DownloadTest, public ::testing::WithParamInterface<SizeCase> {};

// The cap is inclusive: 65536 bytes arrive whole, and one byte more is an error.
TEST_P(DownloadSizes, AreCutOffPastTheCap) {
    server.route("/big", GetParam().reply);
    FetchOptions options;
    options.maxBytes = kSmallCap;
    const Result got = fetch(server.url("/big"), options);
    if (GetParam().fits) {
        EXPECT_EQ(got.error, "");
        EXPECT_EQ(got.text.size(), kSmallCap);
    } else {
        EXPECT_EQ(got.error, "Failed: the reply is larger than 65536 bytes");
        // What had arrived before the cap was passed is dropped, so a caller never gets half a
        // document.
        EXPECT_EQ(got.text, "");
    }
}

// With a length the size is announced before the body, while a streamed reply shows it only as
// bytes come in. Each way is tried on both sides of the limit, because a check of the header alone
// would let the streamed replies through.
const SizeCase kSizes[] = {
    {"ExactlyTheCapWithLength", filler(kSmallCap, true), true},
    {"ExactlyTheCapStreamed", filler(kSmallCap, false), true},
    {"OneByteOverWithLength", filler(kSmallCap + 1, true), false},
    {"OneByteOverStreamed", filler(kSmallCap + 1, false), false},
    {"MegabyteStreamed", filler(1 << 20, false), false},
    // Small on the wire, so only counting what comes out of the decoder catches it.
    {"CompressedMegabyte", gzipReply(1 << 20), false},
};
INSTANTIATE_TEST_SUITE_P(Download, DownloadSizes, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, CapIsNamedInMebibytesWhenWhole) {
    server.route("/big", filler(3 << 20, false));
    FetchOptions options;
    // 2 << 20 is 2097152 bytes, a whole number of mebibytes, so the message says 2 MiB; the 64 KiB
    // cap above is not, and is given in bytes.
    options.maxBytes = 2 << 20;
    EXPECT_EQ(fetch(server.url("/big"), options).error, "Failed: the reply is larger than 2 MiB");
}

// ---- time

TEST_F(DownloadTest, SlowServerFailsSoonAfterTheTimeout) {
    server.route("/slow", delayed(5, "late"));
    FetchOptions options;
    // The nearest float to 0.3 is slightly more than 0.3, yet the message must show the short form
    // and not the long tail of digits.
    options.timeoutSeconds = 0.3f;
    const Result got = fetch(server.url("/slow"), options);
    EXPECT_EQ(got.error, "Failed: no reply within 0.3 s");
    EXPECT_EQ(got.text, "");
    // Well above the timeout to allow for a slow machine, but below the server's 5 seconds, so
    // waiting for the reply would still fail.
    EXPECT_LT(got.seconds, 3.0);
}

TEST_F(DownloadTest, StartReturnsWhileTheServerIsStillSilent) {
    server.route("/slow", delayed(5, "late"));
    const Clock::time_point begin = Clock::now();
    std::shared_ptr<const Fetch> fetch = downloader->start(server.url("/slow"), {});
    // Connecting and waiting must happen away from the caller, or a silent server would freeze the
    // game for as long as it stays silent.
    EXPECT_LT(secondsSince(begin), 0.5);
    EXPECT_FALSE(fetch->isDone());
}

TEST_F(DownloadTest, SettleWaitsForEveryFetch) {
    server.route("/late", delayed(0.3, "late"));
    server.route("/soon", replyWith(200, "OK", "soon"));
    const Clock::time_point begin = Clock::now();
    std::vector<std::shared_ptr<const Fetch>> fetches;
    // The slow one is in the middle, so a settle that waited only for the first or the last fetch
    // would return too early.
    for (const char* path : {"/soon", "/late", "/soon"}) fetches.push_back(downloader->start(server.url(path), {}));
    downloader->settle();
    // Slightly under the server's 0.3 s delay, to leave room for how the two sides measure time.
    EXPECT_GE(secondsSince(begin), 0.25);
    for (const auto& fetch : fetches) EXPECT_TRUE(fetch->isDone());
    EXPECT_EQ(fetches[1]->text(), "late");
}

// Before any fetch and after the last has ended, settling has nothing to wait for.
TEST_F(DownloadTest, SettleWithNothingRunningReturns) {
    Clock::time_point begin = Clock::now();
    downloader->settle();
    EXPECT_LT(secondsSince(begin), 0.2);
    server.route("/doc", replyWith(200, "OK", "a"));
    EXPECT_EQ(fetch(server.url("/doc")).text, "a");
    begin = Clock::now();
    downloader->settle();
    EXPECT_LT(secondsSince(begin), 0.2);
    EXPECT_EQ(server.requests("/doc"), 1);
}

TEST_F(DownloadTest, ManyFetchesOneAfterAnother) {
    server.route("/doc", replyWith(200, "OK", "again"));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(fetch(server.url("/doc")).text, "again");
    // Twenty requests for twenty fetches: the reply is asked for anew each time and not taken from
    // an earlier one.
    EXPECT_EQ(server.requests("/doc"), 20);
}

TEST_F(DownloadTest, GoingAwayCancelsAFetchThatWaitsOnTheServer) {
    server.route("/slow", delayed(30, "late"));
    std::shared_ptr<const Fetch> fetch = downloader->start(server.url("/slow"), {});
    // Wait until the request is with the server, so the worker is blocked on the reply, not on connecting.
    for (const Clock::time_point asked = Clock::now(); server.requests("/slow") == 0 && secondsSince(asked) < 2;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait above gives up after 2 seconds, and without this check a request that never came
    // would make the cancelling look quick.
    ASSERT_EQ(server.requests("/slow"), 1);
    // Past curl's connection timers (200 ms), where it would otherwise wait a second before looking again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point begin = Clock::now();
    // Destroying the downloader has to end the running fetch. The server would stay silent for 30
    // seconds, so returning within half a second means it was not waited for.
    downloader.reset();
    EXPECT_LT(secondsSince(begin), 0.5);
    // The caller's pointer outlives the downloader, so the fetch must end as done and failed;
    // otherwise whoever polls it would wait forever.
    ASSERT_TRUE(fetch->isDone());
    EXPECT_TRUE(startsWith(fetch->error(), "Failed: ")) << fetch->error();
    EXPECT_EQ(fetch->text(), "");
}

// ---- files: the content folder and file: addresses

class DownloadFiles : public DownloadTest {
protected:
    void SetUp() override {
        // The process number and test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("tiga-download-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        content = root / "content";
        // Clears what an interrupted run with the same process number may have left behind.
        fs::remove_all(root);
        fs::create_directories(content / "questions");
        write(content / "questions/easy.xml", "<quiz>easy</quiz>");
        write(root / "secret.txt", "secret");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a fetch can read it.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // The default of 16 MiB is far above any file written here, so the cap plays a part only in
    // the test that passes its own.
    Result fetchContent(const std::string& path, size_t maxBytes = size_t{16} << 20) {
        FetchOptions options;
        options.contentDir = content;
        options.maxBytes = maxBytes;
        return fetch(path, options);
    }

    fs::path root;
    fs::path content;
};

TEST_F(DownloadFiles, ReadsAFileInTheContentFolder) {
    const Result got = fetchContent("questions/easy.xml");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.text, "<quiz>easy</quiz>");
}

TEST_F(DownloadFiles, TimeoutDoesNotApplyToContentFiles) {
    FetchOptions options;
    options.contentDir = content;
    options.timeoutSeconds = 0.001f;
    EXPECT_EQ(fetch("questions/easy.xml", options).text, "<quiz>easy</quiz>");
}

// Refused by their form alone, wherever they would lead; secret.txt sits beside the folder as the bait.
TEST_F(DownloadFiles, PathsThatCouldLeaveTheFolderAreRefused) {
    // Steps upwards, an absolute path, backslashes, an empty step, a trailing slash and an empty
    // path each have to be refused.
    const std::string refused[] = {
        "../secret.txt",
        "questions/../../secret.txt",
        (root / "secret.txt").string(),
        "questions\\..\\..\\secret.txt",
        "questions//easy.xml",
        "questions/",
        "",
        // Inside the folder after all, but a rule about steps is easier to trust than one about where they end.
        "questions/../questions/easy.xml",
    };
    for (const std::string& path : refused) {
        const Result got = fetchContent(path);
        EXPECT_TRUE(startsWith(got.error, "Failed: ")) << path << ": " << got.error;
        EXPECT_EQ(got.text, "") << path;
    }
}

TEST_F(DownloadFiles, ContentFilesThatCannotBeReadFail) {
    // Opening a pipe that nobody writes to normally blocks, and the timeout does not cover content
    // files, so a plain open would hang here instead of failing.
    ASSERT_EQ(::mkfifo((content / "pipe").c_str(), 0600), 0);
    for (const char* path : {"questions/hard.xml", "questions", "pipe"}) {
        const Result got = fetchContent(path);
        EXPECT_TRUE(startsWith(got.error, "Failed: ")) << path << ": " << got.error;
        EXPECT_EQ(got.text, "") << path;
    }
}

TEST_F(DownloadFiles, ContentFileOverTheCapFails) {
    // The file is 17 bytes long (6 + 4 + 7), so 16 is one too few and 17 just fits.
    const Result over = fetchContent("questions/easy.xml", 16);
    EXPECT_EQ(over.error, "Failed: the reply is larger than 16 bytes");
    EXPECT_EQ(over.text, "");
    EXPECT_EQ(fetchContent("questions/easy.xml", 17).text, "<quiz>easy</quiz>");
}

// Every way of writing a file on this machine, read without the network library.
TEST_F(DownloadFiles, FileAddressesAreRead) {
    write(content / "questions/my quiz.xml", "<quiz>spaced</quiz>");
    const std::string folder = (content / "questions").string();
    const std::pair<std::string, std::string> cases[] = {
        {"file://" + folder + "/easy.xml", "<quiz>easy</quiz>"},
        {"FILE://localhost" + folder + "/easy.xml", "<quiz>easy</quiz>"},
        {"file:" + folder + "/easy.xml", "<quiz>easy</quiz>"},
        {"file://" + folder + "/easy.xml?v=2#top", "<quiz>easy</quiz>"},
        {"file://" + folder + "/my%20quiz.xml", "<quiz>spaced</quiz>"},
    };
    for (const auto& [address, text] : cases) {
        const Result got = fetch(address);
        EXPECT_EQ(got.error, "") << address;
        EXPECT_EQ(got.text, text) << address;
    }
}

// A named pipe nobody writes to once held the worker in open() for ever, and the game that quit with it.
TEST_F(DownloadFiles, FileAddressesThatCannotBeReadFailAtOnce) {
    ASSERT_EQ(::mkfifo((content / "pipe").c_str(), 0600), 0);
    const std::string folder = content.string();
    const std::pair<std::string, std::string> cases[] = {
        {"file://" + folder + "/questions/hard.xml", "Failed: cannot open the file (No such file or directory)"},
        {"file://" + folder + "/pipe", "Failed: not a regular file"},
        {"file://" + folder + "/questions", "Failed: not a regular file"},
        {"file:///dev/zero", "Failed: not a regular file"},
        {"file://server.example" + folder + "/questions/easy.xml",
         "Failed: a file: address names a file on this machine, not on another one"},
        {"file:questions/easy.xml", "Failed: a file: address needs the whole path of the file (file:///home/...)"},
        {"file://" + folder + "/questions/easy.xml%00.txt", "Failed: a file: address with a broken %-escape"},
        {"file://" + folder + "/questions/easy.xml%2", "Failed: a file: address with a broken %-escape"},
    };
    for (const auto& [address, error] : cases) {
        const Result got = fetch(address);
        EXPECT_EQ(got.error, error) << address;
        EXPECT_EQ(got.text, "") << address;
        EXPECT_LT(got.seconds, 1.0) << address;
    }
    FetchOptions small;
    small.maxBytes = 16;
    const Result over = fetch("file://" + folder + "/questions/easy.xml", small);
    EXPECT_EQ(over.error, "Failed: the reply is larger than 16 bytes");
    EXPECT_EQ(over.text, "");
}

// ---- without libcurl: the same loading, from a file that is not there (yet)

// The file the system's libcurl was loaded from.
std::string systemCurlFile() {
    std::string why;
    const CurlApi* curl = systemCurl().load(why);
    Dl_info info{};
    // dladdr tells which loaded file an address lies in, so one of curl's own functions leads back
    // to its library. If any step fails the result is empty, which the caller must check.
    if (!curl || !::dladdr(reinterpret_cast<void*>(curl->easy_init), &info) || !info.dli_fname) return {};
    return info.dli_fname;
}

class DownloadWithoutCurl : public DownloadTest {
protected:
    // The base has already made an ordinary downloader, and this one replaces it before any test
    // starts a fetch. The members below are ready by then, as they are initialised before this
    // body runs.
    DownloadWithoutCurl() {
        fs::remove_all(root);
        fs::create_directories(root / "content");
        std::ofstream(root / "content/easy.xml") << "<quiz/>";
        downloader = makeCurlDownloader(library);
    }
    // The downloader's workers use the library, so they go first.
    ~DownloadWithoutCurl() override {
        // Members of this class are destroyed before those of the base, so without the reset the
        // library would be gone while the base still held its downloader.
        downloader.reset();
        fs::remove_all(root);
    }

    // Only the start of the message; the system loader's own words follow the last colon and are
    // not compared.
    std::string offReason() const { return "Failed: downloads are off: " + file + " would not load: "; }

    // Declared in the order they depend on each other: file is built from root, and library from
    // file.
    const fs::path root = fs::temp_directory_path() /
                          ("tiga-no-curl-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string file = (root / "libcurl.so.4").string();
    CurlLibrary library{file};
};

TEST_F(DownloadWithoutCurl, WebAddressesFailWithTheReason) {
    server.route("/doc", replyWith(200, "OK", "should not arrive"));
    const Result got = fetch(server.url("/doc"));
    EXPECT_TRUE(startsWith(got.error, offReason())) << got.error;
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(server.requests("/doc"), 0);
}

TEST_F(DownloadWithoutCurl, ContentFilesAndFileAddressesAreStillRead) {
    FetchOptions options;
    options.contentDir = root / "content";
    for (const std::string& address : {std::string("easy.xml"), "file://" + (root / "content/easy.xml").string()}) {
        const Result got = fetch(address, options);
        EXPECT_EQ(got.error, "") << address;
        EXPECT_EQ(got.text, "<quiz/>") << address;
    }
}

// A library that turns up while the game runs is not looked for again: every fetch gets the first answer.
TEST_F(DownloadWithoutCurl, TheLoadIsNotTriedAgain) {
    server.route("/doc", replyWith(200, "OK", "arrived"));
    // This first fetch makes the library try to load and fail, and that answer is the one that
    // must last.
    const Result first = fetch(server.url("/doc"));
    ASSERT_TRUE(startsWith(first.error, offReason())) << first.error;
    const std::string real = systemCurlFile();
    ASSERT_FALSE(real.empty());
    // From here on the very path that failed leads to a working libcurl, so a second attempt would
    // succeed and change the error below.
    fs::create_symlink(real, file);
    EXPECT_EQ(fetch(server.url("/doc")).error, first.error);
    // The same file does load for a library that had not tried yet.
    CurlLibrary fresh(file);
    std::string why;
    // Shows that the link is good, so the repeated error above can only come from the remembered
    // answer.
    EXPECT_NE(fresh.load(why), nullptr) << why;
}

}  // namespace
}  // namespace tiga
