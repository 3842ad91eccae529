// Byte-string helpers over GBK text on which all extraction rests.
// Positions and lengths are in bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvik::collector {

// Position of the first occurrence of sub in text, or std::string::npos.
// Candidate starts advance one GBK character at a time, so a match never starts on a
// trail byte. case_sensitive 0 ignores the case of ASCII letters. Empty text or sub,
// or sub longer than text, gives npos.
std::size_t ekel_Find(std::string_view text, std::string_view sub, int case_sensitive = 0);

// Byte index of the first exact occurrence (every byte position is a candidate), or -1.
int nli_index_of_string(std::string_view text, std::string_view sub);

// Replaces the first occurrence of old_text by new_text, again and again, each time searching
// the current result from its beginning, until old_text no longer occurs (removals cascade).
// An empty old_text leaves the text unchanged.
std::string nli_replace_with_string(std::string_view text, std::string_view old_text,
                                    std::string_view new_text);

// Bytes begin .. end-1 of text (empty when begin >= end; bounds are clamped to the text).
std::string nli_sub_string_middle(std::string_view text, int begin, int end);

// Every byte outside a tag: from each "<" up to and including the next ">" nothing is kept;
// a "<" without a closing ">" drops the rest of the text.
std::string HtmToTxt(std::string_view input);

// The text made safe as a file or folder name: backslash / : * ? " < > | and control characters
// (line ends, tabs, NUL) removed, "%" replaced by the full-width per-cent sign. A lead byte whose
// next byte cannot end a GBK character is dropped, so it never hides a separator after it.
std::string normalfilename(std::string_view text);

// A whole path component from outside text: normalfilename, and "_" for a name that would be
// empty or only dots (".", ".."), so the component always names a child of its folder.
std::string file_name_component(std::string_view text);

// Leading decimal number of the text (atoi), negative results becoming 0.
int strtoint(std::string_view text);

}  // namespace lorvik::collector
