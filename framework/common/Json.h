#pragma once
// A small JSON reader (decoding only) for the status texts that answers
// carry. Strict RFC 8259 syntax; nesting is bounded, so hostile text can
// neither recurse without end nor crash the layer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fl {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue>;

  JsonValue() = default;
  explicit JsonValue(bool b) : v_(b) {}
  explicit JsonValue(double n) : v_(n) {}
  explicit JsonValue(std::string s) : v_(std::move(s)) {}
  explicit JsonValue(Array a) : v_(std::make_shared<Array>(std::move(a))) {}
  explicit JsonValue(Object o) : v_(std::make_shared<Object>(std::move(o))) {}

  bool isNull() const { return v_.index() == 0; }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(v_); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v_); }

  std::optional<double> number() const {
    if (!isNumber()) return std::nullopt;
    return std::get<double>(v_);
  }
  // A member of an object; nullptr for a missing member or a value that is no object.
  const JsonValue* member(const std::string& name) const;
  // The text of a string value; nullptr for any other value.
  const std::string* string() const { return isString() ? &std::get<std::string>(v_) : nullptr; }
  const Object* object() const { return isObject() ? std::get<std::shared_ptr<Object>>(v_).get() : nullptr; }

 private:
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v_;
};

// The value of a whole JSON text; nullopt when the text is no JSON (trailing
// text, bad syntax, nesting deeper than 64).
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace fl
