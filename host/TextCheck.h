#pragma once
// The host's checks of text that a player types before it goes to the server:
// restricted words (isStringOK of RestrictedWord) and characters that take
// four bytes in UTF-8 (isStringHasUTF8mb4 of GameMaths), which the server's
// storage cannot keep.
#include <string>

namespace host {

class TextCheck {
 public:
  virtual ~TextCheck() = default;
  // False when the text holds a restricted word.
  virtual bool isStringOK(const std::string& text) const = 0;
  // True when the text holds a character of four bytes in UTF-8.
  virtual bool isStringHasUTF8mb4(const std::string& text) const = 0;
};

}  // namespace host
