// Command-line options of the suite's programs: every program answers --help (usage on standard
// output, exit 0) and --version (the one version of the build, exit 0) before it does any work,
// and rejects an unknown option, a missing value or an unexpected operand with a message on
// standard error and exit code 2.
//
//   lorvik::ProgramOptions options("lorvikcookieget", "Keeps the cookie files fresh.");
//   options.flag("--once", "one round, then end", once);
//   options.value("--folder", "DIR", "program folder", folder);
//   if (auto exitCode = options.parse(argc, argv)) return *exitCode;
//
// A value is given as "--name VALUE" or "--name=VALUE"; "--" ends the options.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lorvik_version.h"

namespace lorvik {

class ProgramOptions {
 public:
  // How parse() treats options it does not know: reject all, or pass over those with one dash
  // (a toolkit's own options, such as Qt's -platform NAME) and their operands.
  enum class Unknown { Reject, IgnoreSingleDash };

  ProgramOptions(std::string program, std::string summary)
      : program_(std::move(program)), summary_(std::move(summary)) {}

  // An option without a value: sets target to true.
  void flag(std::string name, std::string help, bool& target) {
    options_.push_back({std::move(name), {}, std::move(help), [&target](const std::string&) {
                          target = true;
                          return true;
                        }});
  }
  // An option with a text value.
  void value(std::string name, std::string valueName, std::string help, std::string& target) {
    options_.push_back(
        {std::move(name), std::move(valueName), std::move(help), [&target](const std::string& v) {
           target = v;
           return true;
         }});
  }
  // An option with a whole number from minimum to maximum.
  void number(std::string name, std::string valueName, std::string help, long long minimum, long long maximum,
              long long& target) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help),
                        [&target, minimum, maximum](const std::string& v) {
                          long long n = 0;
                          if (!parse_number(v, n) || n < minimum || n > maximum) return false;
                          target = n;
                          return true;
                        }});
  }
  // Operands (file names and the like): name as shown in the usage, and how many are allowed.
  void operands(std::string usageText, std::size_t minimum, std::size_t maximum,
                std::vector<std::string>& target) {
    operandUsage_ = std::move(usageText);
    operandMin_ = minimum;
    operandMax_ = maximum;
    operands_ = &target;
  }
  // Free text after the option table in --help (files read, environment, examples).
  void epilogue(std::string text) { epilogue_ = std::move(text); }

  // Reads argv. Returns the exit code when the program is to end now (0 after --help or
  // --version, 2 after a usage error); nothing when it is to run.
  std::optional<int> parse(int argc, char** argv, Unknown unknown = Unknown::Reject) const {
    std::vector<std::string> found;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
        found.push_back(arg);
        continue;
      }
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--help" || arg == "-h") {
        std::fputs(help_text().c_str(), stdout);
        return 0;
      }
      if (arg == "--version") {
        std::printf("%s %s\n", program_.c_str(), LORVIK_VERSION);
        return 0;
      }
      const std::size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      const Option* option = find(name);
      if (!option) {
        if (unknown == Unknown::IgnoreSingleDash && arg.rfind("--", 0) != 0) continue;
        return usage_error("unknown option " + name);
      }
      if (option->valueName.empty()) {
        if (equals != std::string::npos) return usage_error(name + " takes no value");
        option->apply({});
        continue;
      }
      std::string text;
      if (equals != std::string::npos) {
        text = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        text = argv[++i];
      } else {
        return usage_error(name + " needs a value (" + option->valueName + ")");
      }
      if (!option->apply(text)) return usage_error("bad value for " + name + ": " + text);
    }
    if (unknown == Unknown::IgnoreSingleDash) return std::nullopt;
    if (found.size() < operandMin_ || found.size() > operandMax_) {
      if (found.size() > operandMax_ && operandMax_ == 0)
        return usage_error("unexpected argument " + found[0]);
      return usage_error(found.size() < operandMin_ ? "missing " + operandUsage_ : "too many arguments");
    }
    if (operands_) *operands_ = std::move(found);
    return std::nullopt;
  }

  // Prints "program: message" and the hint to --help on standard error; returns 2.
  int usage_error(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n%s\nTry '%s --help' for more information.\n", program_.c_str(),
                 message.c_str(), usage_line().c_str(), program_.c_str());
    return 2;
  }

  std::string usage_line() const {
    std::string line = "usage: " + program_;
    for (const Option& option : options_)
      line += " [" + option.name + (option.valueName.empty() ? "" : " " + option.valueName) + "]";
    if (!operandUsage_.empty()) line += " " + operandUsage_;
    return line;
  }

  std::string help_text() const {
    std::string text = usage_line() + "\n\n" + summary_ + "\n\nOptions:\n";
    auto row = [&text](const std::string& left, const std::string& help) {
      std::string cell = "  " + left;
      cell.append(cell.size() < 26 ? 26 - cell.size() : 1, ' ');
      text += cell + help + "\n";
    };
    for (const Option& option : options_)
      row(option.name + (option.valueName.empty() ? "" : " " + option.valueName), option.help);
    row("-h, --help", "show this help and end");
    row("--version", "show the version and end");
    if (!epilogue_.empty()) text += "\n" + epilogue_ + (epilogue_.back() == '\n' ? "" : "\n");
    return text;
  }

  // A whole decimal number, nothing else (no sign, blanks or trailing text).
  static bool parse_number(std::string_view text, long long& out) {
    if (text.empty() || text.size() > 18) return false;
    long long n = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    out = n;
    return true;
  }

 private:
  struct Option {
    std::string name;
    std::string valueName;  // empty for a flag
    std::string help;
    std::function<bool(const std::string&)> apply;
  };

  const Option* find(const std::string& name) const {
    for (const Option& option : options_)
      if (option.name == name) return &option;
    return nullptr;
  }

  std::string program_;
  std::string summary_;
  std::string epilogue_;
  std::vector<Option> options_;
  std::string operandUsage_;
  std::size_t operandMin_ = 0;
  std::size_t operandMax_ = 0;
  std::vector<std::string>* operands_ = nullptr;
};

}  // namespace lorvik
