// Login cookies of the microblog engines: the lists are read from the three cookie files that
// the outside program lorvikcookieget keeps fresh (list 0 cookie_sina.xml for engine 15,
// list 1 cookie_sohu.xml for engine 18, list 2 cookie_QQ.xml for engine 20).
#pragma once

#include <cstddef>
#include <string>

namespace lorvik::collector {

constexpr int kLoginWaitSeconds = 180;
constexpr std::size_t kMaxCookieLength = 1999;

// (Re)loads all three cookie lists; starts ./lorvikcookieget first when that program of the
// working folder is not running for this user (one of another folder does not count) and then
// waits 180 seconds for it to write its files. 0.
int readallcookiefile();
// The same with another login program name (in the working folder).
int readallcookiefile(const std::string& loginProgram);
// Appends the cookies of one cookie file to list listNumber; the number of cookies now in the
// list, -1 when a "RECORD" has no child at all.
int GetCookieFromText(const std::string& fileName, int listNumber);
// 1 when a process with exactly this executable name runs, else 0.
int ProcessRun(const std::string& processName);
// List number of a cookie-using engine id (15 and its other layouts 33 and 35, 18, 20), or -1.
int cookie_list_of_engine(int engineId);

}  // namespace lorvik::collector
