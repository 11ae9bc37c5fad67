/*
 * Walks the fields named by a selection and collects a Difference for each mismatch between the
 * expected and the found message. Two functions call each other for this: one goes through a
 * message's fields and hands maps to the other, which matches entries by key and returns to the
 * first for message values. Both append to one shared list and lengthen the path as they descend,
 * so a finding reads like rewards[1].itemId. An empty list means that everything listed matched.
 */
#include "scenario/Compare.h"

#include <cmath>

#include <google/protobuf/text_format.h>

namespace scenario {

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

// NaN equals NaN here, unlike with ==, so an expectation can ask for it. The tolerance is
// absolute, not relative: 0 and 0.0000005 are equal, 1000000 and 1000000.5 are not.
bool nearlyEqual(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Needed before the subtraction: infinity minus infinity is NaN, which would fail the tolerance
  // test.
  if (a == b) return true;  // equal infinities
  return std::fabs(a - b) <= kFloatTolerance;
}

namespace {

// index -1 for a singular field.
std::string valueText(const pb::Message& m, const FD* f, int index) {
  pb::TextFormat::Printer printer;
  printer.SetSingleLineMode(true);
  // Keeps UTF-8 text readable in the report instead of turning it into octal escapes.
  printer.SetUseUtf8StringEscaping(true);
  std::string out;
  printer.PrintFieldValueToString(m, f, index, &out);
  if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Single-line printing ends a message with a space, trimmed above so the braces are spaced
    // evenly. A message with nothing to print becomes "{ }".
    out = "{ " + out + (out.empty() ? "}" : " }");
  }
  return out;
}

std::string listText(const pb::Message& m, const FD* f) {
  const pb::Reflection* r = m.GetReflection();
  std::string out = "[";
  // Gives "[1, 2, 3]", or "[]" for an empty list.
  for (int i = 0; i < r->FieldSize(m, f); ++i) out += (i ? ", " : "") + valueText(m, f, i);
  return out + "]";
}

// index -1 for a singular field.
bool scalarEqual(const pb::Message& a, const pb::Message& b, const FD* f, int index) {
  const pb::Reflection* ra = a.GetReflection();
  const pb::Reflection* rb = b.GetReflection();
  // The index decides which accessor is used. Reflection aborts when a singular getter is used on
  // a repeated field or the reverse, so callers must pass -1 for exactly the singular ones.
  const bool rep = index >= 0;
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
      return (rep ? ra->GetRepeatedInt32(a, f, index) : ra->GetInt32(a, f)) ==
             (rep ? rb->GetRepeatedInt32(b, f, index) : rb->GetInt32(b, f));
    case FD::CPPTYPE_INT64:
      return (rep ? ra->GetRepeatedInt64(a, f, index) : ra->GetInt64(a, f)) ==
             (rep ? rb->GetRepeatedInt64(b, f, index) : rb->GetInt64(b, f));
    case FD::CPPTYPE_UINT32:
      return (rep ? ra->GetRepeatedUInt32(a, f, index) : ra->GetUInt32(a, f)) ==
             (rep ? rb->GetRepeatedUInt32(b, f, index) : rb->GetUInt32(b, f));
    case FD::CPPTYPE_UINT64:
      return (rep ? ra->GetRepeatedUInt64(a, f, index) : ra->GetUInt64(a, f)) ==
             (rep ? rb->GetRepeatedUInt64(b, f, index) : rb->GetUInt64(b, f));
    case FD::CPPTYPE_DOUBLE:
      return nearlyEqual(rep ? ra->GetRepeatedDouble(a, f, index) : ra->GetDouble(a, f),
                         rep ? rb->GetRepeatedDouble(b, f, index) : rb->GetDouble(b, f));
    case FD::CPPTYPE_FLOAT:
      return nearlyEqual(rep ? ra->GetRepeatedFloat(a, f, index) : ra->GetFloat(a, f),
                         rep ? rb->GetRepeatedFloat(b, f, index) : rb->GetFloat(b, f));
    case FD::CPPTYPE_BOOL:
      return (rep ? ra->GetRepeatedBool(a, f, index) : ra->GetBool(a, f)) ==
             (rep ? rb->GetRepeatedBool(b, f, index) : rb->GetBool(b, f));
    case FD::CPPTYPE_ENUM:
      // Compares enum numbers, so values without a declared name can be compared too.
      return (rep ? ra->GetRepeatedEnumValue(a, f, index) : ra->GetEnumValue(a, f)) ==
             (rep ? rb->GetRepeatedEnumValue(b, f, index) : rb->GetEnumValue(b, f));
    case FD::CPPTYPE_STRING:
      return (rep ? ra->GetRepeatedString(a, f, index) : ra->GetString(a, f)) ==
             (rep ? rb->GetRepeatedString(b, f, index) : rb->GetString(b, f));
    case FD::CPPTYPE_MESSAGE:
      // Both callers descend into messages themselves before they get here, and a map key cannot
      // be a message.
      return false;
  }
  return false;
}

// Declared ahead because compareMap and compareInto call each other.
void compareInto(const pb::Message& exp, const Selection& sel, const pb::Message& found, const std::string& prefix,
                 std::vector<Difference>& out);

// Reflection shows a map as a repeated field of entry messages, each with a key and a value. Entry
// order means nothing, so the first loop looks up every expected key in the found message, and the
// second reports found keys that were not expected.
void compareMap(const pb::Message& exp, const Selection::Entry& e, const pb::Message& found, const std::string& path,
                std::vector<Difference>& out) {
  const FD* f = e.field;
  const FD* key = f->message_type()->map_key();
  const FD* value = f->message_type()->map_value();
  const pb::Reflection* re = exp.GetReflection();
  const pb::Reflection* rf = found.GetReflection();
  const int ne = re->FieldSize(exp, f);
  const int nf = rf->FieldSize(found, f);
  // Searches either message, whichever is passed as `in` with its own reflection and size; -1
  // means the key is absent.
  auto findKey = [&](const pb::Message& entry, const pb::Message& in, const pb::Reflection* r, int n) -> int {
    // Later entries win, as they do when a map is parsed.
    for (int k = n - 1; k >= 0; --k)
      if (scalarEqual(entry, r->GetRepeatedMessage(in, f, k), key, -1)) return k;
    return -1;
  };
  for (int i = 0; i < ne; ++i) {
    const pb::Message& ee = re->GetRepeatedMessage(exp, f, i);
    std::string at = path + "[" + valueText(ee, key, -1) + "]";
    int k = findKey(ee, found, rf, nf);
    if (k < 0) {
      out.push_back({at, valueText(ee, value, -1), "no entry"});
      continue;
    }
    const pb::Message& fe = rf->GetRepeatedMessage(found, f, k);
    if (value->cpp_type() == FD::CPPTYPE_MESSAGE) {
      // The elements run parallel to the expected entries. If nothing was listed for a message
      // value, only the presence of its key is checked.
      const Selection* es = i < static_cast<int>(e.elements.size()) ? &e.elements[static_cast<std::size_t>(i)] : nullptr;
      const Selection::Entry* ve = es ? es->find(value) : nullptr;
      if (ve && ve->nested)
        compareInto(ee.GetReflection()->GetMessage(ee, value), *ve->nested, fe.GetReflection()->GetMessage(fe, value),
                    at + ".", out);
    } else if (!scalarEqual(ee, fe, value, -1)) {
      out.push_back({at, valueText(ee, value, -1), valueText(fe, value, -1)});
    }
  }
  for (int k = 0; k < nf; ++k) {
    const pb::Message& fe = rf->GetRepeatedMessage(found, f, k);
    // The roles are swapped here: a found entry's key is searched for among the expected ones.
    // Values under shared keys were already compared above.
    if (findKey(fe, exp, re, ne) < 0)
      out.push_back({path + "[" + valueText(fe, key, -1) + "]", "no entry", valueText(fe, value, -1)});
  }
}

void compareInto(const pb::Message& exp, const Selection& sel, const pb::Message& found, const std::string& prefix,
                 std::vector<Difference>& out) {
  const pb::Reflection* re = exp.GetReflection();
  const pb::Reflection* rf = found.GetReflection();
  for (const auto& e : sel.fields) {
    const FD* f = e.field;
    const std::string path = prefix + f->name();
    // Must come before the repeated test, because a map field is also repeated and would otherwise
    // be compared entry by entry in order.
    if (f->is_map()) {
      compareMap(exp, e, found, path, out);
      continue;
    }
    if (f->is_repeated()) {
      const int ne = re->FieldSize(exp, f);
      const int nf = rf->FieldSize(found, f);
      if (ne != nf) {
        // With different lengths the two lists are reported whole, once, instead of element by
        // element.
        out.push_back({path, listText(exp, f), listText(found, f)});
        continue;
      }
      for (int i = 0; i < ne; ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
          // Stands in for an element that has no selection, so the recursion visits no fields and
          // reports nothing. Being a named static, it lets the reference below bind without
          // copying a Selection.
          static const Selection kNothing;
          const Selection& es = i < static_cast<int>(e.elements.size()) ? e.elements[static_cast<std::size_t>(i)] : kNothing;
          compareInto(re->GetRepeatedMessage(exp, f, i), es, rf->GetRepeatedMessage(found, f, i), at + ".", out);
        } else if (!scalarEqual(exp, found, f, i)) {
          out.push_back({at, valueText(exp, f, i), valueText(found, f, i)});
        }
      }
      continue;
    }
    if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
      // An absent submessage reads as its default instance, so its listed fields compare against
      // their defaults. Without a nested selection the submessage is not looked into.
      if (e.nested) compareInto(re->GetMessage(exp, f), *e.nested, rf->GetMessage(found, f), path + ".", out);
      continue;
    }
    if (!scalarEqual(exp, found, f, -1)) out.push_back({path, valueText(exp, f, -1), valueText(found, f, -1)});
  }
}

// Joins one side of all differences, such as "gold: 5, rewards[1].itemId: 7", keeping their order
// so that both sides line up.
std::string side(const std::vector<Difference>& diffs, bool expected) {
  std::string out;
  for (const auto& d : diffs) {
    if (!out.empty()) out += ", ";
    out += d.path + ": " + (expected ? d.expected : d.found);
  }
  return out;
}

}  // namespace

std::vector<Difference> compareListed(const pb::Message& expected, const Selection& listed, const pb::Message& found) {
  std::vector<Difference> out;
  // The fields in the selection belong to one descriptor, and reflection on a message of another
  // type must not be given them. A type mismatch is therefore the only difference reported.
  if (expected.GetDescriptor() != found.GetDescriptor()) {
    out.push_back({"(type)", expected.GetDescriptor()->full_name(), found.GetDescriptor()->full_name()});
    return out;
  }
  compareInto(expected, listed, found, "", out);
  return out;
}

std::string expectedSide(const std::vector<Difference>& diffs) { return side(diffs, true); }
std::string foundSide(const std::vector<Difference>& diffs) { return side(diffs, false); }

}  // namespace scenario
