#include "demo_pages.h"

#include "demo_hash.h"
#include "demo_html.h"
#include "demo_templates.h"
#include "util/gbk_literals.h"

namespace lorvik::demo {

namespace {

std::string header_bar(const std::string& query) {
  return "<div class=\"header\"><a class=\"logo\" href=\"/\">" + GBK("演示搜索") +
         "</a>\n<form action=\"/s\" method=\"get\"><input type=\"text\" name=\"q\" value=\"" +
         html_escape(query) +
         "\"><input type=\"hidden\" name=\"field\" value=\"title\"><input type=\"hidden\" name=\"page\" "
         "value=\"0\">"
         "<input type=\"submit\" value=\"" +
         GBK("搜索") + "\"></form></div>\n";
}

std::string page_footer() {
  std::string out = "<div class=\"footer\">";
  for (const std::string& link : templates().footer) out += "<a href=\"/\">" + html_escape(link) + "</a> | ";
  out += "<p>" + GBK("演示搜索 本站页面由程序按模板生成，仅供测试使用") + "</p></div>\n</body>\n</html>\n";
  return out;
}

// One item in the engine's result format; the collector's field rules cut exactly these tags.
std::string item_block(const std::string& link, const std::string& title, const std::string& summary,
                       const std::string& source, const std::string& time, std::uint64_t clicks,
                       std::uint64_t replies, int sameCount, const std::string& sameLink) {
  std::string out = "<div class=\"result\">\n<a class=\"title\" href=\"" + html_escape(link) +
                    "\" target=\"_blank\"><h3>" + html_escape(title) + "</h3></a>\n<p class=\"summary\">" +
                    html_escape(summary) + "</p>\n<div class=\"info\"><span class=\"source\">" +
                    html_escape(source) + "</span> <span class=\"time\">" + html_escape(time) + "</span> " +
                    GBK("点击：") + "<span class=\"clicks\">" + std::to_string(clicks) + "</span> " +
                    GBK("回复：") + "<span class=\"replies\">" + std::to_string(replies) + "</span> ";
  if (!sameLink.empty()) {
    out += "<a class=\"same\" href=\"" + html_escape(sameLink) + "\"><span class=\"same-count\">" +
           std::to_string(sameCount) + "</span>" + GBK("条相同新闻") + "</a>";
  } else {
    out += "<span class=\"same-count\">" + std::to_string(sameCount) + "</span>";
  }
  out += "</div>\n</div>\n";
  return out;
}

std::string percent_encoded(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string pager(const DemoSettings& settings, const std::string& query, bool fullField, int page) {
  std::string out = "<div class=\"pager\">";
  for (int k = 0; k < settings.pages; ++k) {
    if (k == page) {
      out += "<strong>" + std::to_string(k + 1) + "</strong> ";
    } else {
      out += "<a href=\"/s?q=" + percent_encoded(query) + "&amp;field=" + (fullField ? "full" : "title") +
             "&amp;page=" + std::to_string(k) + "\">" + std::to_string(k + 1) + "</a> ";
    }
  }
  return out + "</div>\n";
}

}  // namespace

std::string result_page(const DemoSettings& settings, const std::string& query, bool fullField, int page,
                        std::time_t now) {
  std::vector<DemoItem> items = result_items(settings, query, fullField, page, now);
  std::string out = page_head(query + GBK(" - 演示搜索")) + "<body>\n" + header_bar(query);
  if (items.empty()) {
    out += "<div class=\"stat\">" + GBK("抱歉，没有找到与“") + html_escape(query) + GBK("”相关的新闻。") +
           "</div>\n";
  } else {
    out += "<div class=\"stat\">" + GBK("找到相关新闻约") +
           std::to_string(settings.pages * settings.itemsPerPage) + GBK("篇，第") + std::to_string(page + 1) +
           GBK("页") + "</div>\n<div class=\"results\">\n";
    for (const DemoItem& item : items) {
      out += item_block(item.link, item.title, item.summary, item.source, item.time.text, item.clicks,
                        item.replies, item.sameCount, item.sameLink);
    }
    out += "</div>\n" + pager(settings, query, fullField, page);
  }
  return out + page_footer();
}

std::optional<std::string> repost_page(const DemoSettings& settings, const std::string& token,
                                       std::time_t now) {
  std::optional<ItemKey> key = parse_token(settings.seed, token);
  if (!key) return std::nullopt;
  DemoItem item = make_item(settings, *key, now);
  std::string out = page_head(GBK("相同新闻 - ") + item.title) + "<body>\n" + header_bar(key->query) +
                    "<div class=\"stat\">" + GBK("共") + std::to_string(item.sameCount) + GBK("篇相同新闻") +
                    "</div>\n<div class=\"results\">\n";
  for (const RepostRow& row : repost_rows(settings, item, now))
    out += item_block(row.link, item.title, item.summary, row.source, row.time.text, 0, 0, 1, "");
  return out + "</div>\n" + page_footer();
}

std::optional<std::string> article_page(const DemoSettings& settings, const std::string& token, int row,
                                        std::time_t now) {
  std::optional<ItemKey> key = parse_token(settings.seed, token);
  if (!key) return std::nullopt;
  const DemoTemplates& t = templates();
  DemoItem item = make_item(settings, *key, now);
  if (row < 0 || row > item.sameCount) return std::nullopt;
  const std::uint64_t h = DemoHash(settings.seed).add(item.token).add(row).value();

  std::time_t instant = item.time.instant;
  if (row > 0) instant = repost_rows(settings, item, now)[row - 1].time.instant;
  TemplateFill fill;
  fill.query = joined_words(item.query, GBK("本地民生"));
  fill.place = item.place;
  fill.source = repost_source(item, row);
  fill.bodyWord = settings.bodyOnlyWord;
  fill.editor = pick(t.editors, mix64(h ^ 7));

  std::string out = page_head(item.title + "_" + fill.source) + "<body>\n<div class=\"topbar\">";
  for (std::size_t i = 0; i < 6 && i < t.channels.size(); ++i)
    out += "<a href=\"/\">" + html_escape(t.channels[i]) + "</a> | ";
  out += "<a href=\"/\">" + GBK("登录") + "</a> | <a href=\"/\">" + GBK("注册") +
         "</a></div>\n<div class=\"nav\"><ul>";
  for (std::size_t i = 0; i < t.channels.size(); ++i)
    out += "<li><a href=\"/channel/" + std::to_string(i + 1) + ".html\">" + html_escape(t.channels[i]) +
           "</a></li>";
  out += "</ul></div>\n<div class=\"crumb\"><a href=\"/\">" + GBK("首页") +
         "</a> &gt; <a href=\"/channel/2.html\">" + html_escape(pick(t.channels, 1)) + "</a> &gt; " +
         GBK("正文") + "</div>\n";

  // The article: headline, date line, body paragraphs, editor.
  std::string dateline = h % 2 == 0 ? chinese_dateline(instant) : dashed_dateline(instant);
  out += "<div class=\"article\">\n<h1>" + html_escape(item.title) +
         "</h1>\n<div class=\"info\"><span class=\"date\">" + html_escape(dateline) +
         "</span> <span class=\"from\">" + GBK("来源：") + html_escape(fill.source) +
         "</span> <span class=\"author\">" + GBK("作者：") + html_escape(fill.editor) +
         "</span></div>\n<div class=\"content\">\n";
  const int paragraphs = 5 + static_cast<int>(h % 2);  // 3 sentences each: no sentence twice
  for (int p = 0; p < paragraphs; ++p) {
    std::string text;
    if (p == 0) text = GBK("（") + fill.source + GBK("记者 ") + fill.editor + GBK("）") + item.summary;
    for (int s = 0; s < 3; ++s) {
      fill.org = pick(t.orgs, mix64(h + p * 7 + s));
      text += fill_template(pick(t.paragraphs, mix64(h ^ 11) + p * 3 + s), fill);
    }
    // The body-only word goes into the second and the last paragraph.
    if (!settings.bodyOnlyWord.empty() && (p == 1 || p == paragraphs - 1))
      text += fill_template(pick(t.bodyWord, mix64(h ^ 13) + p), fill);
    out += "<p>" + GBK("　　") + html_escape(text) + "</p>\n";
  }
  out += "<div class=\"editor\">" + GBK("（责任编辑：") + html_escape(fill.editor) + GBK("）") +
         "</div>\n</div>\n</div>\n";

  // Related stories of the same query, then the most-read list.
  out += "<div class=\"related\"><h4>" + GBK("相关新闻") + "</h4>\n<ul>";
  for (int i = 1; i <= 6; ++i) {
    ItemKey other = *key;
    other.index = (key->index + i) % settings.itemsPerPage;
    if (other.index == key->index) continue;
    DemoItem related = make_item(settings, other, now);
    out += "<li><a href=\"" + html_escape(related.link) + "\">" + html_escape(related.title) + "</a></li>\n";
  }
  out += "</ul></div>\n<div class=\"hot\"><h4>" + GBK("热点排行") + "</h4>\n<ol>";
  for (std::size_t i = 0; i < t.hot.size(); ++i)
    out += "<li><a href=\"/channel/" + std::to_string(i % 5 + 1) + ".html\">" + html_escape(t.hot[i]) +
           "</a></li>\n";
  out += "</ol></div>\n";
  return out + page_footer();
}

std::string not_found_page() {
  return page_head(GBK("页面不存在 - 演示搜索")) + "<body>\n<div class=\"stat\">" +
         GBK("抱歉，您访问的页面不存在或已被删除。") + "</div>\n" + page_footer();
}

}  // namespace lorvik::demo
