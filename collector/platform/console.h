// Console output and input. Text inside the collector is GBK; the console shows it in the
// terminal's encoding (UTF-8 unless the locale asks for GBK).
#pragma once

#include <string>
#include <string_view>

namespace lorvik::platform {

// GBK text in the terminal's encoding.
std::string to_terminal(std::string_view gbkText);
// The text without control characters other than line end and tab, so text from pages (titles
// with escape sequences, carriage returns) can never steer the operator's terminal.
std::string without_control_characters(std::string_view text);
// Writes the text, control characters dropped, in the terminal's encoding.
void console_write(std::string_view gbkText);
// printf-style output of a GBK format and GBK arguments.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "Wait for a key": reads one byte of standard input; returns at once on end of input.
void wait_for_key();

}  // namespace lorvik::platform
