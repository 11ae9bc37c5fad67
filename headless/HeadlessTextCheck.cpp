/*
 * Tests a text against a word list by substring search and looks for the UTF-8 lead bytes of
 * four-byte characters.
 */
#include "headless/HeadlessTextCheck.h"

#include <algorithm>

namespace headless {

namespace {

// Bytes outside A to Z pass unchanged, so UTF-8 sequences are compared byte for byte.
char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool contains(const std::string& text, const std::string& word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                        [](char a, char b) { return foldAscii(a) == foldAscii(b); });
  return it != text.end();
}

}  // namespace

void HTextCheck::addRestrictedWord(const std::string& word) {
  if (!word.empty()) words_.push_back(word);
}

bool HTextCheck::isStringOK(const std::string& text) const {
  return std::none_of(words_.begin(), words_.end(), [&](const std::string& w) { return contains(text, w); });
}

bool HTextCheck::isStringHasUTF8mb4(const std::string& text) const {
  // The mask keeps the top five bits: 0xF0 matches, while 0xE4, a three-byte lead, gives 0xE0.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xF8) == 0xF0; });
}

}  // namespace headless
