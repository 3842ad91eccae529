// The user dictionary (word and weight boost per line) and the stop-word list.
#pragma once

#include <map>
#include <set>
#include <string>

namespace lorvik::twe {

using UserDictionary = std::map<std::string, double>;
using StopWordSet = std::set<std::string>;

// Replaces dict with the file's words; a missing file prints its message and leaves dict empty.
void load_user_dictionary(const std::string& path, UserDictionary& dict);
// Replaces stops with the file's words; a missing file prints a warning and keeps stops as they are.
void load_stop_words(const std::string& path, StopWordSet& stops);

}  // namespace lorvik::twe
