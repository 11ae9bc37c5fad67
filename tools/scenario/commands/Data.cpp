// Player data, tables and layouts: what the host's stores, tables and
// layouts hold (docs/scenarios.md, "Player data, tables and layouts"). Rows
// in Commands.def.
#include "host/ServerDateManager.h"
#include "host/TableRows.h"
#include "scenario/Commands.h"
#include "scenario/Compare.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

namespace pb = google::protobuf;

namespace {

// Takes the record's id out of its parsed body by reflection, as the message type is known only at
// run time.
std::int64_t recordId(const Body& b, const std::string& kind, int line) {
  const pb::FieldDescriptor* f = b.message->GetDescriptor()->FindFieldByName("id");
  if (!f || f->is_repeated()) throw Malformed(line, "records of " + kind + " have no id");
  // Asks whether the body listed the id, not what its value is: an id left out would read as the
  // field's default and pick a record nobody named.
  if (!b.listed->find(f)) throw Malformed(line, "data " + kind + " needs an id");
  const pb::Reflection* r = b.message->GetReflection();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_UINT64: return static_cast<std::int64_t>(r->GetUInt64(*b.message, f));
    default: throw Malformed(line, "records of " + kind + " have no whole-number id");
  }
}

// A { FIELDS } body the command needs, parsed as c.type.
void requiredBody(Words& w, Command& c, const char* needs) {
  auto b = w.body();
  if (!b) w.fail(needs);
  // c.type must already be set. bodyLine() reports the line of the token taken last, so it has to
  // come after body().
  c.body = parseBody(c.type, *b, w.bodyLine());
}

// With create false a missing record ends the command as a failure, so callers always get a real
// message.
pb::Message& record(Session& s, const std::string& kind, std::int64_t id, bool create) {
  pb::Message* r = s.host().dataRecord(kind, id, create);
  if (!r) fail(kind + " record " + std::to_string(id), "none");
  return *r;
}

void applyBody(const Command& c, pb::Message& target) {
  // The reader chose c.type and the host chose the target, so the two may disagree. Descriptors
  // are compared by address; the field descriptors of one type cannot be used to reach into a
  // message of another.
  if (target.GetDescriptor() != c.type)
    fail("a " + c.type->full_name() + " record", "a " + target.GetDescriptor()->full_name());
  // The listed set goes along with the message, since the message alone may not tell a field
  // written with its default value from one left out.
  applyListed(*c.body.message, *c.body.listed, target);
}

// Spellings are matched exactly, case included. An unknown one gives nothing, and the caller
// reports it with the line.
std::optional<host::NodeKind> nodeKind(std::string_view k) {
  using K = host::NodeKind;
  if (k == "label") return K::Label;
  if (k == "ttf") return K::Ttf;
  if (k == "sprite") return K::Sprite;
  if (k == "node") return K::Node;
  if (k == "menuitem") return K::MenuItem;
  if (k == "scrollview") return K::ScrollView;
  if (k == "layer") return K::Layer;
  return std::nullopt;
}

// Reads a layout body as a run of NAME KIND [key=VALUE ...] groups. `title label size=100x20 icon
// sprite` gives two controls: title, 100 by 20, and icon with no options.
std::vector<headless::ControlDecl> layoutControls(std::string_view body, int line) {
  std::vector<Token> tokens = lexWords(body, line);
  // Words keeps a reference to the command it reads, so raw must live as long as w.
  RawCommand raw;
  raw.line = line;
  raw.tokens = std::move(tokens);
  Words w(raw, 0);
  std::vector<headless::ControlDecl> out;
  while (!w.done()) {
    const Token& nameTok = w.next("a control");
    // An option where a name belongs is refused; otherwise a stray `size=1x2` would become a
    // control of that name.
    if (nameTok.kind != Token::Kind::Word || isOption(nameTok))
      throw Malformed(nameTok.line, "expected a control name, found '" + nameTok.text + "'");
    headless::ControlDecl d;
    d.name = nameTok.text;
    const Token& kindTok = w.next("the kind of control " + d.name);
    auto kind = kindTok.kind == Token::Kind::Word ? nodeKind(kindTok.text) : std::nullopt;
    if (!kind) throw Malformed(kindTok.line, "unknown control kind '" + kindTok.text + "'");
    d.kind = *kind;
    // The options of a control end at the first word that is not key=VALUE, which is then read as
    // the next control's name.
    while (const Token* t = w.peek()) {
      if (!isOption(*t)) break;
      const Token opt = w.next("an option");
      // isOption has already made sure there is an '=' after a key of letters. The split is at the
      // first one, so `text=a=b` sets the text to "a=b".
      std::size_t eq = opt.text.find('=');
      std::string key = opt.text.substr(0, eq);
      std::string value = opt.text.substr(eq + 1);
      auto real = [&](const std::string& what) {
        auto v = toReal(value);
        if (!v) throw Malformed(opt.line, what + " must be a number, not '" + value + "'");
        return static_cast<float>(*v);
      };
      if (key == "size") {
        auto [x, y] = numberPair(w, value, 'x', "size=");
        d.size = host::Size{x, y};
      } else if (key == "scale") {
        // Options apply in the order written and later ones win: `scale=2 scaleY=3` gives 2 by 3,
        // but `scaleY=3 scale=2` gives 2 by 2.
        d.scaleX = d.scaleY = real("scale=");
      } else if (key == "scaleX") {
        d.scaleX = real("scaleX=");
      } else if (key == "scaleY") {
        d.scaleY = real("scaleY=");
      } else if (key == "pos") {
        auto [x, y] = numberPair(w, value, ',', "pos=");
        d.position = host::Point{x, y};
      } else if (key == "anchor") {
        auto [x, y] = numberPair(w, value, ',', "anchor=");
        d.anchor = host::Point{x, y};
      } else if (key == "visible") {
        if (value != "true" && value != "false") throw Malformed(opt.line, "visible= must be true or false");
        d.visible = value == "true";
      } else if (key == "text") {
        d.text = value;
      } else if (key == "image") {
        d.image = value;
      } else {
        throw Malformed(opt.line, "unknown control option '" + key + "'");
      }
    }
    out.push_back(std::move(d));
  }
  return out;
}

// A layout name as pages load it, without its .ccbi ending.
std::string layoutName(Words& w) {
  std::string name = w.word("a layout name");
  const std::string suffix = ".ccbi";
  // `main.ccbi` becomes `main`. The size must be greater than the suffix's, so a word that is only
  // `.ccbi` is kept and the name never ends up empty.
  if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  return name;
}

}  // namespace

void readTable(Words& w, Command& c, const ReadContext& ctx) {
  c.name = w.word("a table name");
  // The rows come with the raw command, not among its words. The first is the header, so a table
  // with a header and no data rows is accepted.
  c.rows = ctx.raw.rows;
  if (c.rows.empty()) w.fail("a table needs a header row");
}
void runTable(Session& s, const Command& c) { s.host().setTable(c.name, c.rows); }

void readData(Words& w, Command& c, const ReadContext& ctx) {
  c.name = w.word("a data kind");
  c.type = dataType(w, ctx.dataTypes, c.name);
  requiredBody(w, c, "data needs a { FIELDS } body");
  // The id is a field of the body, so this must follow requiredBody. Kinds with a single record
  // skip it, having no id to give.
  if (!singleRecord(c.name)) c.number = recordId(c.body, c.name, c.line);
}
// Passing true asks the host to make the record if it is not there yet, so the same command can
// add a record or change one.
void runData(Session& s, const Command& c) { applyBody(c, record(s, c.name, c.number, true)); }

void readItem(Words& w, Command& c, const ReadContext&) {
  c.name = w.word("a table manager");
  c.number = w.integer<int>("an item id");
  c.type = host::TableItem::descriptor();
  requiredBody(w, c, "item needs a { FIELDS } body");
}
// The reader took the id as an int, so the cast back loses nothing.
void runItem(Session& s, const Command& c) { applyBody(c, s.host().tableItem(c.name, static_cast<int>(c.number))); }

void readRes(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<int>("a resource type");
  c.number2 = w.integer<int>("a resource id");
  c.type = host::ResInfo::descriptor();
  requiredBody(w, c, "res needs a { FIELDS } body");
}
void runRes(Session& s, const Command& c) {
  applyBody(c, s.host().resInfo(static_cast<int>(c.number), static_cast<int>(c.number2)));
}

// KIND ID of a kind that holds many records; a single record is refused with
// the reason given.
void readRecordOfMany(Words& w, Command& c, const ReadContext& ctx, const std::string& whySingleIsRefused) {
  c.name = w.word("a data kind");
  // Refused before the type lookup, so the message gives the reason for this kind.
  if (singleRecord(c.name)) w.fail("the " + c.name + " record " + whySingleIsRefused);
  // Called only for its failure on an unknown kind; no body follows, so the type is not kept.
  dataType(w, ctx.dataTypes, c.name);
  c.number = w.integer<std::int64_t>("a record id");
}

void readDelete(Words& w, Command& c, const ReadContext& ctx) { readRecordOfMany(w, c, ctx, "cannot be deleted"); }
void runDelete(Session& s, const Command& c) {
  // Having nothing to delete is noted in the transcript and does not fail the scenario.
  if (!s.host().deleteData(c.name, c.number)) s.note("(no " + c.name + " record " + std::to_string(c.number) + ")");
}

void readExpectData(Words& w, Command& c, const ReadContext& ctx) {
  c.name = w.word("a data kind");
  c.type = dataType(w, ctx.dataTypes, c.name);
  // Here the id stands on the command line, unlike in `data`, so the body need list only the
  // fields to compare.
  if (!singleRecord(c.name)) c.number = w.integer<std::int64_t>("a record id");
  requiredBody(w, c, "expect data needs a { FIELDS } body");
}
void runExpectData(Session& s, const Command& c) {
  std::string what = singleRecord(c.name) ? c.name : c.name + " record " + std::to_string(c.number);
  // Must not create: the check would otherwise bring about the record it is looking for.
  pb::Message* r = s.host().dataRecord(c.name, c.number, false);
  if (!r) fail(what, "none");
  s.checkFields(what, c, *r);
}

void readExpectNoData(Words& w, Command& c, const ReadContext& ctx) { readRecordOfMany(w, c, ctx, "always exists"); }
void runExpectNoData(Session& s, const Command& c) {
  // Also looks without creating. A record that is found is printed whole in the failure.
  if (pb::Message* r = s.host().dataRecord(c.name, c.number, false))
    fail("no " + c.name + " record " + std::to_string(c.number), braced(*r));
}

void readLayout(Words& w, Command& c, const ReadContext&) {
  c.name = layoutName(w);
  auto b = w.body();
  if (!b) w.fail("layout needs a { CONTROL KIND … } body");
  c.controls = layoutControls(*b, w.bodyLine());
}
void runLayout(Session& s, const Command& c) { s.host().declareLayout(c.name, c.controls); }

void readLayoutSize(Words& w, Command& c, const ReadContext&) {
  c.name = layoutName(w);
  // `640x960` gives width 640 and height 960; the separator is a lower-case x.
  auto [x, y] = numberPair(w, w.word("a size WxH"), 'x', "the size");
  c.x = x;
  c.y = y;
}
void runLayoutSize(Session& s, const Command& c) {
  s.host().setLayoutSize(c.name, {static_cast<float>(c.x), static_cast<float>(c.y)});
}

void readListCells(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<int>("the number of live cells");
  // Zero is allowed and stands for a list with no live cells.
  if (c.number < 0) w.fail("the number of live cells cannot be negative");
}
void runListCells(Session& s, const Command& c) { s.host().setListCells(static_cast<int>(c.number)); }

}  // namespace scenario::commands
