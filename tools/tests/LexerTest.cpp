/*
 * Checks how scenario text is cut into commands and tokens, and which broken text is refused. The
 * table cases go through `lex`, which flattens the commands into plain rows that compare as a
 * whole, line numbers included. Table rows, source text and `lexWords` are checked on the parser's
 * own results. Malformed cases expect an exception with a line and a piece of its message, and the
 * last test feeds in repeatable random bytes.
 */
#include "scenario/Lexer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace scenario {
namespace {

using ::testing::ElementsAre;
using K = Token::Kind;

struct Tok {
  K kind;
  // The text after escapes and quotes are resolved, so `text=\"a b\"` is expected as `text=a b`.
  std::string text;
  int line;
  friend bool operator==(const Tok&, const Tok&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Tok& t) {
    // The kind prints as its enum number, which keeps a mismatch readable without a printer for
    // the kind itself.
    return o << static_cast<int>(t.kind) << ":'" << t.text << "'@" << t.line;
  }
};

// Keeps tokens alone; a command's rows and source have tests of their own below.
std::vector<std::vector<Tok>> lex(std::string_view text) {
  std::vector<std::vector<Tok>> out;
  for (const auto& c : readCommands(text)) {
    std::vector<Tok> toks;
    for (const auto& t : c.tokens) toks.push_back({t.kind, t.text, t.line});
    out.push_back(toks);
  }
  return out;
}

struct LexCase {
  // Becomes part of the test's name, so it must be unique in its table and hold just letters,
  // digits and underscores.
  const char* name;
  const char* text;
  std::vector<std::vector<Tok>> want;
};
// Test names show the case, not its bytes.
void PrintTo(const LexCase& c, std::ostream* os) { *os << c.name; }


class Lexes : public ::testing::TestWithParam<LexCase> {};

TEST_P(Lexes, IntoCommandsAndTokens) {
  EXPECT_EQ(lex(GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, Lexes,
    ::testing::Values(
        LexCase{"comment_after_command", "start # loads the layer\n", {{{K::Word, "start", 1}}}},
        LexCase{"hash_inside_a_word_is_no_comment", "press Page#3@list onTap\n",
                {{{K::Word, "press", 1}, {K::Word, "Page#3@list", 1}, {K::Word, "onTap", 1}}}},
        LexCase{"blank_and_comment_lines_count", "\n# header\n\n  tick 2\n",
                {{{K::Word, "tick", 4}, {K::Word, "2", 4}}}},
        LexCase{"escapes", R"(lang @k "q\"b\\s\n\t\x41")",
                {{{K::Word, "lang", 1}, {K::Word, "@k", 1}, {K::String, "q\"b\\s\n\tA", 1}}}},
        LexCase{"hash_and_braces_inside_quotes", "expect msgbox \"a # {b}\"\n",
                {{{K::Word, "expect", 1}, {K::Word, "msgbox", 1}, {K::String, "a # {b}", 1}}}},
        LexCase{"utf8_in_quotes", "expect msgbox \"船长 ☠\"",
                {{{K::Word, "expect", 1}, {K::Word, "msgbox", 1}, {K::String, "船长 ☠", 1}}}},
        LexCase{"empty_string", "setting k \"\"", {{{K::Word, "setting", 1}, {K::Word, "k", 1}, {K::String, "", 1}}}},
        LexCase{"quote_glued_to_an_option", "x text=\"a b\" image=\"c.png\"",
                {{{K::Word, "x", 1}, {K::Word, "text=a b", 1}, {K::Word, "image=c.png", 1}}}},
        LexCase{"body_spanning_lines_keeps_its_line",
                "recv 5 M {\n  name: \"}{\"  # a } in a comment\n  n: 2\n}\ntick\n",
                {{{K::Word, "recv", 1}, {K::Word, "5", 1}, {K::Word, "M", 1},
                  {K::Body, "\n  name: \"}{\"  # a } in a comment\n  n: 2\n", 1}},
                 {{K::Word, "tick", 5}}}},
        LexCase{"nested_braces_and_single_quotes", "m X { a { b: '}' } }",
                {{{K::Word, "m", 1}, {K::Word, "X", 1}, {K::Body, " a { b: '}' } ", 1}}}},
        LexCase{"body_glued_to_a_word", "message MsgX{pageName: \"A\"}",
                {{{K::Word, "message", 1}, {K::Word, "MsgX", 1}, {K::Body, "pageName: \"A\"", 1}}}},
        LexCase{"crlf_line_ends", "start\r\ntick 3\r\n",
                {{{K::Word, "start", 1}}, {{K::Word, "tick", 2}, {K::Word, "3", 2}}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Lexer, TableRowsAreTakenAsWritten) {
  auto cmds = readCommands(
      "table Tool.txt   # the tools\n"
      "id | name  | colour\n"
      "\n"
      "# a comment line\n"
      " 1 |Sword|#ff0000\n"
      "2||  \n"
      "  end\n"
      "start\n");
  ASSERT_EQ(cmds.size(), 2u);
  // The source ends before the trailing comment and the blanks in front of it.
  EXPECT_EQ(cmds[0].source, "table Tool.txt");
  // Cells are trimmed, and empty ones stay as empty strings, so "2||  " still has three cells. The
  // hash in "#ff0000" starts no comment.
  EXPECT_THAT(cmds[0].rows, ElementsAre(ElementsAre("id", "name", "colour"), ElementsAre("1", "Sword", "#ff0000"),
                                        ElementsAre("2", "", "")));
  EXPECT_EQ(cmds[1].line, 8);
}

TEST(Lexer, AStrayQuoteInABodyEndsAtItsLine) {
  // Text format strings never span lines, so the brace on line 3 closes.
  auto cmds = readCommands("recv 1 M {\n a: \"x\n}\ntick\n");
  ASSERT_EQ(cmds.size(), 2u);
  // The body keeps the unmatched quote as written. Had the quote run on past its line, it would
  // have swallowed the closing brace and the tick.
  EXPECT_EQ(cmds[0].tokens.back().text, "\n a: \"x\n");
  EXPECT_EQ(cmds[1].line, 4);
}

TEST(Lexer, SourceIsTheCommandAsWritten) {
  auto cmds = readCommands("  data basic {\n  level: 3\n} \n");
  ASSERT_EQ(cmds.size(), 1u);
  // Outer blanks are cut, while the line breaks and indentation inside the body stay.
  EXPECT_EQ(cmds[0].source, "data basic {\n  level: 3\n}");
}

struct BadCase {
  const char* name;
  const char* text;
  int line;
  const char* message;
};
// Test names show the case, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }


class RejectsMalformedLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectsMalformedLine, WithTheLine) {
  try {
    readCommands(GetParam().text);
    // Without this, text that is wrongly accepted would pass, since the checks sit in the catch
    // block.
    FAIL() << "accepted";
  } catch (const Malformed& m) {
    EXPECT_EQ(m.line(), GetParam().line);
    EXPECT_THAT(m.what(), ::testing::HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, RejectsMalformedLine,
    ::testing::Values(
        BadCase{"unterminated_string", "start\nexpect msgbox \"open\ntick\n", 2, "unterminated"},
        BadCase{"string_ends_in_backslash", "expect msgbox \"a\\", 1, "unterminated"},
        BadCase{"unknown_escape", "tick\n\nexpect msgbox \"a\\qb\"", 3, "unknown escape \\q"},
        BadCase{"short_hex_escape", "expect msgbox \"\\x4\"", 1, "two hex digits"},
        BadCase{"unbalanced_open_reports_the_opening_line", "start\nrecv 1 M {\n a: 1\n\ntick\nexpect no-sent\n", 2,
                "no matching '}'"},
        BadCase{"stray_close", "start\n  }\n", 2, "'}' without"},
        BadCase{"text_glued_after_a_string", "setting a \"b\"c", 1, "after a quoted string"},
        BadCase{"table_without_end", "start\ntable T.txt\na|b\n", 2, "no closing 'end'"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Lexer, LayoutWordsSpanLines) {
  auto toks = lexWords("\n  title label text=\"A\\tB\"\n  icon sprite # the icon\n", 7);
  std::vector<Tok> got;
  for (const auto& t : toks) got.push_back({t.kind, t.text, t.line});
  EXPECT_THAT(got, ElementsAre(Tok{K::Word, "title", 8}, Tok{K::Word, "label", 8}, Tok{K::Word, "text=A\tB", 8},
                               Tok{K::Word, "icon", 9}, Tok{K::Word, "sprite", 9}));
  EXPECT_THROW(lexWords("a { b }", 1), Malformed);
}

// Whatever bytes a file holds, reading it either succeeds or reports a line.
TEST(Lexer, ArbitraryBytesNeverCrash) {
  // A fixed seed gives the same 2000 texts on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Takes the top eight bits, as the low bits of such a generator repeat after a short cycle.
    return seed >> 24;
  };
  // The last three bytes form one UTF-8 character but are drawn singly, so broken sequences turn
  // up too.
  const char alphabet[] = "ab #{}\"\\x\n|=@>9\t'\xe8\x88\xb9";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    int len = static_cast<int>(next() % 80);
    // The array's size counts its closing zero byte; the minus 1 keeps that out of the draw.
    for (int i = 0; i < len; ++i) text += alphabet[next() % (sizeof alphabet - 1)];
    try {
      auto cmds = readCommands(text);
      // Blank and comment lines must yield no command at all, rather than one without tokens.
      for (const auto& c : cmds) EXPECT_FALSE(c.tokens.empty());
    } catch (const Malformed& m) {
      EXPECT_GE(m.line(), 1);
    }
  }
}

}  // namespace
}  // namespace scenario
