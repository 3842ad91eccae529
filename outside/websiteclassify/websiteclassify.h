// Site classifier: answers the site name, category and weight of a link from a table of host
// suffixes (websiteclassify.txt in the program folder, GBK text). The collector loads the table once
// at start, asks for every reported link and frees the table at the end of the run.
#pragma once

#include <string>

#define LORVIK_WEBSITECLASSIFY_API __attribute__((visibility("default")))

// Loads the site table (GBK text) from the given path; returns 0, or -1 when it cannot be read
// (then every host is unknown). A second call replaces the table loaded before.
LORVIK_WEBSITECLASSIFY_API int initwebsiteanalysis(const std::string& tablePath = "websiteclassify.txt");

// Site name (GBK, at most 99 bytes), category and weight (decimal texts, at most 9 bytes each) for a link.
// The longest matching host suffix wins, matched on whole labels ("news.sina.com.cn" matches
// "sina.com.cn", "xsina.com.cn" does not); unknown hosts give the host itself, "0", "0".
// Links may come with or without a scheme, with user, port, path, query or fragment.
// Returns 1 when the host is in the table, 0 when it is not.
LORVIK_WEBSITECLASSIFY_API int websiteanalysis(const std::string& link, std::string& siteName,
                                               std::string& category, std::string& weight);

// Drops the loaded table; later calls answer every host as unknown.
LORVIK_WEBSITECLASSIFY_API void freewebsiteanalysis();
