// How the demo engine puts a page into an answer: compressed the way the client accepts, like a
// real search engine, but at the quick settings such servers use for pages made per request.
// The HTTP library's own compression runs brotli at its slowest setting on every answer, which
// made a demo run spend many times more CPU in the engine than in the collector it serves.
#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace lorvik::demo {

enum class AnswerEncoding { Identity, Gzip, Brotli };

// The encoding for an Accept-Encoding header: brotli where "br" is accepted, else gzip where
// "gzip" is, else none. Tokens are matched whole and without letter case; "q=0" refuses one.
AnswerEncoding answer_encoding(const std::string& acceptEncoding);

// `body` compressed with `encoding` (quick settings); empty where the encoder failed.
std::string encoded_body(const std::string& body, AnswerEncoding encoding);

// Sets `body` as the answer of `req` with `contentType`, compressed by answer_encoding() and sent
// with its Content-Encoding and Content-Length; falls back to the plain body if encoding fails.
void set_page(const httplib::Request& req, httplib::Response& res, std::string body, const char* contentType);

}  // namespace lorvik::demo
