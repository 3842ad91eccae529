#include "text_lines.h"

namespace lorvik::twe {

void for_each_line(std::FILE* file, size_t maxChars, const std::function<void(std::string_view)>& onLine) {
  std::string piece;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    piece.push_back(static_cast<char>(c));
    if (c == '\n' || piece.size() == maxChars) {
      onLine(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) onLine(piece);
}

std::vector<std::string_view> split_tokens(std::string_view line, size_t maxTokens) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (tokens.size() < maxTokens) {
    pos = line.find_first_not_of(kBlanks, pos);
    if (pos == std::string_view::npos) break;
    size_t end = line.find_first_of(kBlanks, pos);
    if (end == std::string_view::npos) end = line.size();
    tokens.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

}  // namespace lorvik::twe
