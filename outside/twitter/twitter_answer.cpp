// Reading the JSON answer of the recent-search endpoint.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "twitter_answer.h"

namespace lorvik::twitter {

namespace {

using nlohmann::json;

std::string string_field(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Post ids come as decimal strings (they exceed what JSON numbers keep exactly).
bool read_id(const json& post, std::int64_t& id) {
  auto it = post.find("id");
  if (it == post.end()) return false;
  if (it->is_number_unsigned() || it->is_number_integer()) {
    id = it->get<std::int64_t>();
    return id > 0;
  }
  if (!it->is_string()) return false;
  const std::string text = it->get<std::string>();
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size() && id > 0;
}

// "2024-03-05T08:09:10.000Z" (UTC) → seconds since 1970; 0 when it is not such a text.
std::time_t read_created_at(const std::string& text) {
  std::tm tm{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char t = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &year, &month, &day, &t, &hour, &minute,
                  &second) != 7 ||
      (t != 'T' && t != ' '))
    return 0;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return 0;
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return timegm(&tm);
}

struct Author {
  std::string name, username;
};

std::map<std::string, Author> read_authors(const json& answer) {
  std::map<std::string, Author> authors;
  auto includes = answer.find("includes");
  if (includes == answer.end() || !includes->is_object()) return authors;
  auto users = includes->find("users");
  if (users == includes->end() || !users->is_array()) return authors;
  for (const json& user : *users) {
    if (!user.is_object()) continue;
    authors[string_field(user, "id")] = Author{string_field(user, "name"), string_field(user, "username")};
  }
  return authors;
}

void read_errors(const json& answer, std::vector<std::string>& wrong) {
  auto errors = answer.find("errors");
  if (errors == answer.end() || !errors->is_array()) return;
  for (const json& error : *errors) {
    if (!error.is_object()) continue;
    std::string message = string_field(error, "message");
    if (message.empty()) message = string_field(error, "detail");
    if (!message.empty()) wrong.push_back("微博搜索返回错误：" + message);
  }
}

}  // namespace

std::string TwitterItem::CTimeText() const {
  std::tm local{};
  const std::time_t t = CTime;
  if (!localtime_r(&t, &local)) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

bool ParseRecentSearchAnswer(std::string_view text, std::vector<TwitterItem>& items,
                             std::vector<std::string>& wrong, std::string* nextToken) {
  if (nextToken) nextToken->clear();
  const json answer = json::parse(text.begin(), text.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    wrong.push_back("微博搜索的回答不是 JSON 对象");
    return false;
  }
  read_errors(answer, wrong);
  auto meta = answer.find("meta");
  if (nextToken && meta != answer.end() && meta->is_object()) *nextToken = string_field(*meta, "next_token");
  auto data = answer.find("data");
  if (data == answer.end()) return true;  // no post matched
  if (!data->is_array()) {
    wrong.push_back("微博搜索的回答中 data 不是列表");
    return true;
  }

  const std::map<std::string, Author> authors = read_authors(answer);
  const std::size_t first = items.size();
  int skipped = 0;
  for (const json& post : *data) {
    TwitterItem item;
    if (!post.is_object() || !read_id(post, item.TID) || !post.contains("text") ||
        !post["text"].is_string()) {
      ++skipped;
      continue;
    }
    item.Content = post["text"].get<std::string>();
    item.CTime = read_created_at(string_field(post, "created_at"));
    std::string username;
    auto author = authors.find(string_field(post, "author_id"));
    if (author != authors.end()) {
      item.AuthorName = author->second.name.empty() ? author->second.username : author->second.name;
      username = author->second.username;
    }
    item.Url = "https://twitter.com/" + (username.empty() ? std::string("i/web") : username) + "/status/" +
               std::to_string(item.TID);
    items.push_back(std::move(item));
  }
  if (skipped > 0)
    wrong.push_back("微博搜索的回答中有 " + std::to_string(skipped) + " 条没有编号或正文，已跳过");
  // The endpoint answers newest first; the caller wants the newest last (it becomes the since-id).
  std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                   [](const TwitterItem& a, const TwitterItem& b) { return a.TID < b.TID; });
  return true;
}

std::string RecentSearchRefusal(std::string_view text) {
  const json answer = json::parse(text.begin(), text.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::string();
  std::string title = string_field(answer, "title");
  std::string detail = string_field(answer, "detail");
  if (!title.empty() && !detail.empty() && title != detail) return title + ": " + detail;
  if (!title.empty() || !detail.empty()) return title.empty() ? detail : title;
  std::vector<std::string> messages;
  read_errors(answer, messages);
  return messages.empty() ? std::string() : messages.front();
}

std::string RefusalMessage(long status, const std::string& reason) {
  std::string advice;
  if (status == 401)
    advice = "令牌无效或已过期，请检查 serverconfig.xml 中的 twitterbearertoken";
  else if (status == 403)
    advice = "该令牌无权使用此搜索地址，请检查 serverconfig.xml 中的 twitterbearertoken 和 twittersearchurl";
  else if (status == 429)
    advice = "请求过于频繁，已达到该令牌的限额；请加大 serverconfig.xml 中的 timeinterval，或稍后再试";
  else
    return std::string();
  std::string message = "微博搜索被拒绝（HTTP " + std::to_string(status) + "）：" + advice + "，本次搜索停止";
  if (!reason.empty()) message += "（" + reason + "）";
  return message;
}

}  // namespace lorvik::twitter
