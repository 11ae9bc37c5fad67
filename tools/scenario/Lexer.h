#pragma once
// Turns a scenario file into commands: one per line, a brace body possibly
// spanning lines, and a data table's rows between `table` and `end`.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scenario {

// A file that cannot be run as written: the line it concerns and why.
class Malformed : public std::runtime_error {
 public:
  Malformed(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct Token {
  enum class Kind {
    Word,    // a bare word; a quoted part glued to it (text="a b") is unescaped into it
    String,  // a quoted string, unescaped
    Body,    // the raw text between a pair of matched braces
  };
  Kind kind = Kind::Word;
  std::string text;
  int line = 0;
  // The parts of a word that were quoted, as (offset, length) in text, so
  // that PAGE#"TEXT" keeps its quoted row apart from the rest.
  std::vector<std::pair<std::size_t, std::size_t>> quoted;
  bool isWord(std::string_view w) const { return kind == Kind::Word && text == w; }
};

struct RawCommand {
  int line = 0;
  std::vector<Token> tokens;
  // Rows of a `table` command, cells trimmed; the first row is the header.
  std::vector<std::vector<std::string>> rows;
  // The command as written (without its table rows), for the transcript.
  std::string source;
};

// Reads every command of a file; throws Malformed.
std::vector<RawCommand> readCommands(std::string_view text);

// Splits text into words and quoted strings (no bodies), counting lines from
// firstLine; used for the controls inside a layout body.
std::vector<Token> lexWords(std::string_view text, int firstLine);

// Unescapes the content of a quoted string (the part between the quotes).
std::string unescape(std::string_view content, int line);

}  // namespace scenario
