#include "demo_html.h"

#include "util/markup_escape.h"

namespace lorvik::demo {

std::string html_escape(std::string_view text) { return collector::html_escaped(text); }

std::string page_head(std::string_view title) {
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=gbk\">\n"
         "<title>" +
         html_escape(title) + "</title>\n</head>\n";
}

}  // namespace lorvik::demo
