// Login cookies of the microblog engines: the lists are read from the three cookie files that
// the outside program lorvikcookieget keeps fresh.
#pragma once

#include <string>

// (Re)loads all three cookie lists; starts lorvikcookieget first when it is not running.
int readallcookiefile();
// Loads one cookie file into list listNumber; the number of cookies now in the list.
int GetCookieFromText(const std::string& fileName, int listNumber);
// 1 when a process with exactly this executable name runs, else 0.
int ProcessRun(const std::string& processName);
