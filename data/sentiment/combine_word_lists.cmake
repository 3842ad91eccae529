# Combines the sentiment word lists into one dictionary (UTF-8) for the program folder.
#   cmake -DOUTPUT=<file> -DSOURCES=<list1|list2|...> -P combine_word_lists.cmake
# The lists are read in the order given and the first line of a word wins, so the curated list,
# given first, corrects the derived ones. Every word line is checked: word TAB weight with a weight
# in -1..1 other than 0; a bad line stops the build with its file and line number. The leading
# comment lines of each list (what it is, its licence and attribution) are kept in the header.
cmake_minimum_required(VERSION 3.25)

if(NOT OUTPUT OR NOT SOURCES)
  message(FATAL_ERROR "usage: cmake -DOUTPUT=<file> -DSOURCES=<list1|list2|...> -P combine_word_lists.cmake")
endif()
string(REPLACE "|" ";" sources "${SOURCES}")

set(body "")
set(total 0)
set(positive 0)
set(names "")
set(notices "")
foreach(source IN LISTS sources)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "sentiment word list ${source} not found")
  endif()
  get_filename_component(name "${source}" NAME)
  list(APPEND names ${name})
  file(STRINGS "${source}" lines ENCODING UTF-8)
  set(number 0)
  set(leading TRUE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "\r$" "" line "${line}")  # a list saved with Windows line ends
    if(line STREQUAL "")
      set(leading FALSE)  # the notice ends at the first empty line
      continue()
    endif()
    if(line MATCHES "^//")
      if(leading AND NOT line MATCHES "^// [0-9]+ words")
        string(APPEND notices "${line}\n")
      endif()
      continue()
    endif()
    set(leading FALSE)
    if(NOT line MATCHES "^([^\t]+)\t(-?[01]?\\.?[0-9]+)$")
      message(FATAL_ERROR "${source}:${number}: expected word TAB weight")
    endif()
    set(word "${CMAKE_MATCH_1}")
    set(weight "${CMAKE_MATCH_2}")
    if(weight MATCHES "^-?(0+\\.?0*|\\.0+)$" OR weight MATCHES "^-?1\\.0*[1-9]" OR weight MATCHES "^-?(1[0-9]|[2-9])")
      message(FATAL_ERROR "${source}:${number}: weight ${weight} is 0 or outside -1..1")
    endif()
    if(DEFINED "seen_${word}")
      continue()
    endif()
    set("seen_${word}" 1)
    string(APPEND body "${word}\t${weight}\n")
    math(EXPR total "${total} + 1")
    if(NOT weight MATCHES "^-")
      math(EXPR positive "${positive} + 1")
    endif()
  endforeach()
endforeach()

math(EXPR negative "${total} - ${positive}")
list(JOIN names ", " names)
file(WRITE "${OUTPUT}.tmp"
  "// Sentiment dictionary: word TAB weight (-1..1). Combined by the build from ${names};\n"
  "// the licences and attributions of these lists are in data/sentiment/README.md.\n"
  "// ${total} words: ${positive} positive, ${negative} negative.\n"
  "${notices}"
  "${body}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
