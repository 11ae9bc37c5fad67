#pragma once
// A dynamically typed value, used only where the feature layer really passes
// mixed values: named hooks and their arguments, board values, fill values.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

class PageContainer;
class Value;
using Args = std::vector<Value>;
using Function = std::function<Value(const Args&)>;

// A table of named and positional entries (positions count from 1 for callers
// that think in lists; stored from 0 here).
struct Table {
  std::map<std::string, Value> fields;
  std::vector<Value> list;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(unsigned n) : v_(static_cast<double>(n)) {}
  Value(double n) : v_(n) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(Function f) : v_(std::make_shared<Function>(std::move(f))) {}
  Value(std::shared_ptr<Table> t) : v_(std::move(t)) {}
  Value(PageContainer* c) : v_(c) {}

  bool isNil() const { return v_.index() == 0; }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isFunction() const { return std::holds_alternative<std::shared_ptr<Function>>(v_); }
  bool isTable() const { return std::holds_alternative<std::shared_ptr<Table>>(v_); }
  bool isContainer() const { return std::holds_alternative<PageContainer*>(v_); }

  // Truth as the scripts see it: only nil and false are false.
  bool truthy() const { return !isNil() && !(isBool() && !std::get<bool>(v_)); }

  bool asBool() const { return isBool() && std::get<bool>(v_); }
  double asNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
  const std::string& asString() const {
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
  }
  std::shared_ptr<Table> asTable() const {
    return isTable() ? std::get<std::shared_ptr<Table>>(v_) : nullptr;
  }
  PageContainer* asContainer() const { return isContainer() ? std::get<PageContainer*>(v_) : nullptr; }

  // Calls a function value; calling anything else does nothing and gives nil.
  Value operator()(const Args& args = {}) const {
    if (!isFunction()) return {};
    return (*std::get<std::shared_ptr<Function>>(v_))(args);
  }

  friend bool operator==(const Value& a, const Value& b) {
    if (a.v_.index() != b.v_.index()) return false;
    if (a.isFunction()) return std::get<std::shared_ptr<Function>>(a.v_) == std::get<std::shared_ptr<Function>>(b.v_);
    return a.v_ == b.v_;
  }

 private:
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Function>,
               std::shared_ptr<Table>, PageContainer*>
      v_;
};

}  // namespace host
