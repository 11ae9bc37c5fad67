/*
 * Splits scenario text into commands, each with its tokens, its source text and the line it starts
 * on. A scanner moves through the text and counts lines; the token loop on top of it recognises
 * words, quoted strings and brace bodies. Reading commands runs that loop one command at a time
 * and, after a table command, takes the following lines as raw rows up to "end". Malformed input
 * is reported by throwing with a line number.
 */
#include "scenario/Lexer.h"

namespace scenario {

namespace {

// Newline is left out because it ends a command. Carriage return counts as blank, so files with
// CRLF line ends read the same.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns a view into the same text, without copying.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (isBlank(s.front()) || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// A cursor over text it does not own, so the text must outlive it. Line numbers stay right only
// because every move goes through advance().
class Scanner {
 public:
  Scanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

  bool eof() const { return pos_ >= text_.size(); }
  // A NUL byte in the text looks the same as the end, so loops that must tell them apart ask
  // eof().
  char peek() const { return eof() ? '\0' : text_[pos_]; }
  void advance() {
    if (eof()) return;
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
  int line() const { return line_; }
  std::size_t pos() const { return pos_; }
  std::string_view slice(std::size_t from, std::size_t to) const { return text_.substr(from, to - from); }

  void skipToEndOfLine() {
    while (!eof() && peek() != '\n') advance();
  }

  // At an opening quote: the unescaped content; the closing quote is consumed.
  std::string quoted() {
    // Kept so that an error can name the line where the string opened.
    const int startLine = line_;
    advance();
    std::size_t from = pos_;
    while (true) {
      if (eof() || peek() == '\n') throw Malformed(startLine, "unterminated string");
      char c = peek();
      if (c == '"') break;
      // Steps over the backslash here and the character after it below, so \" does not close the
      // string. The escapes are decoded only once the whole content is known.
      if (c == '\\') {
        advance();
        if (eof() || peek() == '\n') throw Malformed(startLine, "unterminated string");
      }
      advance();
    }
    std::string content = unescape(slice(from, pos_), startLine);
    advance();
    return content;
  }

  // At an opening brace: the raw text up to the matching brace, which is
  // consumed. Braces inside quoted strings and comments do not count.
  std::string body() {
    const int openLine = line_;
    advance();
    std::size_t from = pos_;
    int depth = 1;
    while (true) {
      if (eof()) throw Malformed(openLine, "'{' has no matching '}'");
      char c = peek();
      if (c == '"' || c == '\'') {
        // Text format strings never span lines, so a stray quote cannot
        // swallow the rest of the file.
        advance();
        // Skips a quoted stretch in which braces and # are plain text. Escapes are stepped over
        // but stay in the body as written.
        while (!eof() && peek() != c && peek() != '\n') {
          if (peek() == '\\') {
            advance();
            if (peek() == '\n') break;
          }
          advance();
        }
        if (peek() == c) advance();
        continue;
      }
      if (c == '#') {
        skipToEndOfLine();
        continue;
      }
      if (c == '{') ++depth;
      // The depth starts at 1 for the opening brace. In "{a {b} c}" it goes 1, 2, 1, 0, and the
      // result is "a {b} c" without the outer braces.
      if (c == '}' && --depth == 0) {
        std::string out(slice(from, pos_));
        advance();
        return out;
      }
      advance();
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_;
};

// Reads tokens up to the end of the line (consumed), or across lines when
// multiLine. Returns the position just past the last token.
std::size_t lexTokens(Scanner& s, bool multiLine, bool allowBodies, std::vector<Token>& out) {
  // Moves only after a token, so trailing blanks and comments stay out of the source that
  // readCommands cuts.
  std::size_t end = s.pos();
  while (!s.eof()) {
    char c = s.peek();
    if (c == '\n') {
      s.advance();
      if (!multiLine) break;
      continue;
    }
    if (isBlank(c)) {
      s.advance();
      continue;
    }
    // A comment begins a word; inside a word `#` belongs to it (PAGE#3).
    if (c == '#') {
      s.skipToEndOfLine();
      continue;
    }
    const int line = s.line();
    if (c == '{') {
      if (!allowBodies) throw Malformed(line, "unexpected '{'");
      // A body may span lines. The loop then continues on the line of its closing brace, so the
      // command goes on there.
      out.push_back({Token::Kind::Body, s.body(), line, {}});
      end = s.pos();
      continue;
    }
    if (c == '}') throw Malformed(line, "'}' without a matching '{'");
    if (c == '"') {
      out.push_back({Token::Kind::String, s.quoted(), line, {}});
      end = s.pos();
      char next = s.peek();
      // Refuses "a"b, where it would be unclear whether one token or two are meant. A quote that
      // starts inside a word is fine and joins it.
      if (!s.eof() && !isBlank(next) && next != '\n' && next != '#')
        throw Malformed(line, "unexpected text after a quoted string");
      continue;
    }
    std::string word;
    // Offset and length of each quoted part within the finished word, after unescaping: name="a b"
    // gives the word name=a b with the range (5, 3).
    std::vector<std::pair<std::size_t, std::size_t>> quoted;
    while (!s.eof()) {
      char w = s.peek();
      // A brace ends the word without being consumed, so the next pass sees it as a body or as an
      // error.
      if (isBlank(w) || w == '\n' || w == '{' || w == '}') break;
      if (w == '"') {
        const std::size_t at = word.size();
        word += s.quoted();
        quoted.emplace_back(at, word.size() - at);
        continue;
      }
      word += w;
      s.advance();
    }
    out.push_back({Token::Kind::Word, std::move(word), line, std::move(quoted)});
    end = s.pos();
  }
  return end;
}

// Splits at every bar, with no way to escape one, and keeps empty cells: "a | b|" gives "a", "b"
// and "".
std::vector<std::string> splitRow(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  while (true) {
    std::size_t bar = line.find('|', from);
    std::string_view cell = line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
    cells.emplace_back(trim(cell));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return cells;
}

}  // namespace

std::string unescape(std::string_view content, int line) {
  std::string out;
  out.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // quoted() never passes such content, since it always takes the character after a backslash
    // along; the check covers other callers.
    if (++i >= content.size()) throw Malformed(line, "a string ends in a lone backslash");
    switch (content[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Both digits are bounds-checked before reading. \x41 gives 4 * 16 + 1 = 65, the letter A;
        // i then skips the two digits and the loop steps on.
        int hi = i + 1 < content.size() ? hexValue(content[i + 1]) : -1;
        int lo = i + 2 < content.size() ? hexValue(content[i + 2]) : -1;
        if (hi < 0 || lo < 0) throw Malformed(line, "\\x needs two hex digits");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        throw Malformed(line, std::string("unknown escape \\") + content[i]);
    }
  }
  return out;
}

std::vector<Token> lexWords(std::string_view text, int firstLine) {
  Scanner s(text, firstLine);
  std::vector<Token> out;
  // Newlines only separate words here, and an opening brace is an error.
  lexTokens(s, true, false, out);
  return out;
}

std::vector<RawCommand> readCommands(std::string_view text) {
  Scanner s(text, 1);
  std::vector<RawCommand> out;
  while (!s.eof()) {
    // Skip to the first token so the echoed source starts there.
    while (!s.eof() && (isBlank(s.peek()) || s.peek() == '\n')) s.advance();
    std::size_t start = s.pos();
    RawCommand cmd;
    std::size_t end = lexTokens(s, false, true, cmd.tokens);
    // A line holding only a comment gives no tokens and is not a command.
    if (cmd.tokens.empty()) continue;
    cmd.line = cmd.tokens.front().line;
    // Covers the command itself; the rows of a table are read afterwards and are not part of it.
    cmd.source = std::string(trim(s.slice(start, end)));
    if (cmd.tokens.front().isWord("table")) {
      // Rows are taken as written, so cells may hold `#` and quotes; only a
      // line that begins with `#` is a comment.
      bool closed = false;
      while (!s.eof()) {
        std::size_t from = s.pos();
        s.skipToEndOfLine();
        std::string_view row = trim(s.slice(from, s.pos()));
        // Consumes the newline after the row, without which the loop would never leave this line.
        // At the end of the text it does nothing.
        s.advance();
        if (row.empty() || row.front() == '#') continue;
        // Only a line that is exactly "end" after trimming closes the table; "end | x" is an
        // ordinary row.
        if (row == "end") {
          closed = true;
          break;
        }
        cmd.rows.push_back(splitRow(row));
      }
      if (!closed) throw Malformed(cmd.line, "table has no closing 'end'");
    }
    out.push_back(std::move(cmd));
  }
  return out;
}

}  // namespace scenario
