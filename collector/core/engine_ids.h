// Engine ids that the collector treats specially. An engine id is the first field of its
// engine.xml record; it indexes the per-engine tables, so it stays below kEngineIdTableSize.
#pragma once

namespace lorvik::collector {

// Engines of older result-page layouts. None is in the shipped engine file, but engine files
// written for them still work: the collector keeps their own paging, cutting and repost rules.
constexpr int kEngineOldNews1 = 1;    // own item separator and fields for the title search, reposts by 30
constexpr int kEngineOldNews2 = 2;    // source from the link's host, summary after "日..."
constexpr int kEngineOldNews3 = 3;    // own item separator, reposts paged by "pg=", repost page times
constexpr int kEngineOldNews4 = 4;    // source after the next ">", reposts by 20
constexpr int kEngineOldNews5 = 5;    // time after the next "&nbsp;"
constexpr int kEngineOldNews6 = 6;    // long sources from the link's host, summary after "日..."
constexpr int kEngineOldNews13 = 13;  // as engine 6
constexpr int kEngineOldNews14 = 14;  // next pages by "pn=" counted from 0

constexpr int kEngineSogouWeb = 8;               // web search, next pages by "page="
constexpr int kEngineSogouWebRb = 11;            // engine 8's site, "rb" layout: next pages by "b="
constexpr int kEngineForumSearch = 7;            // links relative to PAGERULEHEADER, fixed source name
constexpr int kEngineDemo = 9;                   // the local demo engine
constexpr int kEngineWebSearch = 12;             // article pages always fetched
constexpr int kEngineSinaMicroblog = 15;         // cookie list 0 (cookie_sina.xml)
constexpr int kEngineMicroblogSearch = 16;       // without a cookie: the outside microblog search
constexpr int kEngineFixedCookieMicroblog = 17;  // cookie-using type, but keeps its record's cookie
constexpr int kEngineSohuMicroblog = 18;         // cookie list 1 (cookie_sohu.xml)
constexpr int kEngineWeixinArticles = 19;        // article pages always fetched
constexpr int kEngineQQMicroblog = 20;           // cookie list 2 (cookie_QQ.xml)
constexpr int kEngineNewsSearch = 21;            // cookie-using type, but keeps its record's cookie
constexpr int kEngineSinaMicroblogSaved = 33;    // engine 15's site as a browser saves it: cookie list 0
constexpr int kEngineSinaMicroblog2020 = 35;     // engine 15's site, 2020 layout: cookie list 0

}  // namespace lorvik::collector
