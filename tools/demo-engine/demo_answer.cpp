#include "demo_answer.h"

#include <brotli/encode.h>
#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace lorvik::demo {

namespace {

// Brotli quality 5 and gzip level 6: the usual settings of servers that compress pages made per
// request (brotli's slowest, 11, is meant for files compressed once).
constexpr int kBrotliQuality = 5;
constexpr int kGzipLevel = 6;
constexpr int kGzipWindowBits = 15 + 16;  // 15-bit window, gzip wrapper

std::string lower_trimmed(std::string text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Whether a "token;q=..." element refuses its token (q=0, q=0.0 …).
bool refused(const std::string& parameters) {
  std::size_t q = parameters.find("q=");
  if (q == std::string::npos) return false;
  std::string value = lower_trimmed(parameters.substr(q + 2));
  return !value.empty() && value.find_first_not_of("0.") == std::string::npos;
}

bool accepts(const std::string& acceptEncoding, const std::string& token) {
  std::size_t start = 0;
  while (start <= acceptEncoding.size()) {
    std::size_t end = acceptEncoding.find(',', start);
    if (end == std::string::npos) end = acceptEncoding.size();
    std::string element = acceptEncoding.substr(start, end - start);
    std::size_t semicolon = element.find(';');
    std::string name = lower_trimmed(element.substr(0, semicolon));
    if (name == token) return semicolon == std::string::npos || !refused(element.substr(semicolon + 1));
    start = end + 1;
  }
  return false;
}

std::string brotli(const std::string& body) {
  std::string out(BrotliEncoderMaxCompressedSize(body.size()), '\0');
  std::size_t size = out.size();
  if (out.empty() || !BrotliEncoderCompress(kBrotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                                            body.size(), reinterpret_cast<const uint8_t*>(body.data()), &size,
                                            reinterpret_cast<uint8_t*>(out.data())))
    return {};
  out.resize(size);
  return out;
}

std::string gzip(const std::string& body) {
  z_stream stream{};
  if (deflateInit2(&stream, kGzipLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out(deflateBound(&stream, static_cast<uLong>(body.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&stream, Z_FINISH);
  const std::size_t size = stream.total_out;
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) return {};
  out.resize(size);
  return out;
}

}  // namespace

AnswerEncoding answer_encoding(const std::string& acceptEncoding) {
  if (accepts(acceptEncoding, "br")) return AnswerEncoding::Brotli;
  if (accepts(acceptEncoding, "gzip")) return AnswerEncoding::Gzip;
  return AnswerEncoding::Identity;
}

std::string encoded_body(const std::string& body, AnswerEncoding encoding) {
  switch (encoding) {
    case AnswerEncoding::Brotli:
      return brotli(body);
    case AnswerEncoding::Gzip:
      return gzip(body);
    case AnswerEncoding::Identity:
      return body;
  }
  return {};
}

void set_page(const httplib::Request& req, httplib::Response& res, std::string body,
              const char* contentType) {
  AnswerEncoding encoding = answer_encoding(req.get_header_value("Accept-Encoding"));
  if (encoding != AnswerEncoding::Identity && !body.empty()) {
    std::string packed = encoded_body(body, encoding);
    if (!packed.empty()) {
      body = std::move(packed);
      res.set_header("Content-Encoding", encoding == AnswerEncoding::Brotli ? "br" : "gzip");
    }
  }
  res.set_header("Vary", "Accept-Encoding");
  // A body of known length given through a provider is sent as it is: the library compresses
  // only bodies set with set_content, so this keeps it from compressing a second time.
  auto shared = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(shared->size(), contentType,
                           [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             return sink.write(shared->data() + offset, length);
                           });
}

}  // namespace lorvik::demo
