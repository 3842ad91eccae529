// How the demo engine encodes its answers: as the client accepts, decoded back to the same page.
#include "demo_answer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>

#include "demo_engine.h"

namespace lorvik::demo {

TEST(DemoAnswerEncoding, FollowsTheAcceptEncodingHeader) {
  struct Case {
    const char* header;
    AnswerEncoding expected;
  };
  const Case cases[] = {
      {"", AnswerEncoding::Identity},
      {"identity", AnswerEncoding::Identity},
      {"deflate, gzip, br, zstd", AnswerEncoding::Brotli},  // what the collector's client sends
      {"gzip, deflate", AnswerEncoding::Gzip},
      {"GZIP", AnswerEncoding::Gzip},
      {"br;q=0, gzip", AnswerEncoding::Gzip},
      {"br; q=0.0, gzip;q=0", AnswerEncoding::Identity},
      {"br;q=0.5", AnswerEncoding::Brotli},
      {"brotli, gzipx", AnswerEncoding::Identity},  // whole tokens only
      {" br ", AnswerEncoding::Brotli},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_encoding(c.header), c.expected) << "[" << c.header << "]";
}

// Every way of asking gives the same page once decoded; the encoded ones are smaller and say how
// they are encoded.
TEST(DemoAnswerEncoding, EveryEncodingDecodesToTheSamePage) {
  DemoEngineOptions options;
  options.port = 0;
  // Item times follow the engine's clock to the minute; a fixed moment keeps the pages of the
  // several requests the same when a minute turns between them.
  options.clock = [] { return std::time_t{1798705800}; };
  DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();
  const std::string path = "/s?q=%BF%C6%BC%BC&field=title&page=0";

  struct Case {
    const char* accept;
    const char* encoding;
  };
  const Case cases[] = {{"identity", ""}, {"gzip", "gzip"}, {"gzip, deflate, br", "br"}};
  std::string plain;
  for (const Case& c : cases) {
    httplib::Client raw("127.0.0.1", engine.port());
    raw.set_decompress(false);
    auto packed = raw.Get(path, {{"Accept-Encoding", c.accept}});
    ASSERT_TRUE(packed) << c.accept;
    EXPECT_EQ(packed->status, 200);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), c.encoding) << c.accept;
    EXPECT_EQ(packed->get_header_value("Content-Type"), "text/html; charset=gbk");
    EXPECT_EQ(packed->get_header_value("Content-Length"), std::to_string(packed->body.size()));

    httplib::Client decoding("127.0.0.1", engine.port());
    auto page = decoding.Get(path, {{"Accept-Encoding", c.accept}});
    ASSERT_TRUE(page) << c.accept;
    if (plain.empty()) {
      plain = page->body;
      EXPECT_NE(plain.find("class=\"result\""), std::string::npos);
    } else {
      EXPECT_EQ(page->body, plain) << c.accept;
      EXPECT_LT(packed->body.size(), plain.size() / 2) << c.accept;
    }
  }
  // A missing page is encoded too and keeps its status.
  httplib::Client client("127.0.0.1", engine.port());
  auto missing = client.Get("/nothing-here", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_NE(missing->body.find("<html"), std::string::npos);
}

TEST(DemoAnswerEncoding, EncodedBodiesOfAnEmptyPage) {
  EXPECT_EQ(encoded_body("", AnswerEncoding::Identity), "");
  EXPECT_FALSE(encoded_body("", AnswerEncoding::Gzip).empty());    // a gzip stream even for nothing
  EXPECT_FALSE(encoded_body("", AnswerEncoding::Brotli).empty());  // likewise brotli's empty stream
}

}  // namespace lorvik::demo
