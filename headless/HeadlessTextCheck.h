#pragma once
// The headless host's text checks: a list of restricted words that scenarios
// and tests set, and the four-byte test on the UTF-8 bytes.
#include <string>
#include <vector>

#include "host/TextCheck.h"

namespace headless {

class HTextCheck final : public host::TextCheck {
 public:
  // An empty word restricts nothing and is not kept.
  void addRestrictedWord(const std::string& word);

  // A text is refused when a restricted word occurs anywhere in it, ASCII
  // letters compared without regard to case.
  bool isStringOK(const std::string& text) const override;
  // Any lead byte of a four-byte sequence (11110xxx) counts, well formed or not.
  bool isStringHasUTF8mb4(const std::string& text) const override;

 private:
  std::vector<std::string> words_;
};

}  // namespace headless
