#include "util/qxml.h"

#include "util/markup_escape.h"

#include <new>
#include <string_view>

#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

// ---------------------------------------------------------------------------------------------
// Input with position counting. Every character consumed counts: a carriage return or a line
// feed adds a line and sets the column to 0 (so CR LF counts two lines), any other character
// adds a column. Lines and columns count from 0, the state of a fresh document.

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ >= text_.size(); }
  // The byte `ahead` characters on, or 0 beyond the end.
  unsigned char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? static_cast<unsigned char>(text_[pos_ + ahead]) : 0;
  }
  bool starts_with(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  std::size_t remaining() const { return text_.size() - pos_; }

  void advance(std::size_t n) {
    for (; n > 0 && pos_ < text_.size(); --n) count(text_[pos_++]);
  }

  void skip_white() {
    while (!at_end() && is_white(peek())) count(text_[pos_++]);
  }

  // Consumes and returns everything up to (not including) stop; found tells whether stop came.
  std::string_view take_until(std::string_view stop, bool& found) {
    const std::size_t at = text_.find(stop, pos_);
    found = at != std::string_view::npos;
    const std::size_t end = found ? at : text_.size();
    const std::string_view run = text_.substr(pos_, end - pos_);
    advance(run.size());
    return run;
  }

  std::string_view take_until(char stop, bool& found) {
    return take_until(std::string_view(&stop, 1), found);
  }

  static bool is_white(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  int line() const { return line_; }
  int column() const { return column_; }

 private:
  void count(char c) {
    if (c == '\r' || c == '\n') {
      ++line_;
      column_ = 0;
    } else {
      ++column_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 0;
  int column_ = 0;
};

bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_start(unsigned char c) { return is_letter(c) || c == '_'; }
bool is_name_char(unsigned char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

struct Entity {
  std::string_view text;
  char character;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};
constexpr std::size_t kMaxEntityLength = 7;

// Converts the five predefined entities. From each "&" up to and including the next ";" (at
// most 7 characters) is taken as one sequence; a sequence not in the table stays as written.
std::string convert_entities(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t amp = raw.find('&', pos);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(pos));
      break;
    }
    out.append(raw.substr(pos, amp - pos));
    std::size_t end = amp + 1;
    while (end < raw.size() && end - amp < kMaxEntityLength && raw[end - 1] != ';') ++end;
    const std::string_view sequence = raw.substr(amp, end - amp);
    bool known = false;
    for (const Entity& e : kEntities) {
      if (sequence == e.text) {
        out.push_back(e.character);
        known = true;
        break;
      }
    }
    if (!known) out.append(sequence);
    pos = end;
  }
  return out;
}

void escape_into(std::string& out, std::string_view text) { append_escaped(out, text, true); }

// ---------------------------------------------------------------------------------------------
// Parser. Nesting is followed with an explicit stack, so a deeply nested file cannot exhaust
// the call stack.

class Parser {
 public:
  explicit Parser(std::string_view text) : in_(text) {}

  int parse_document(tagQXml& doc);
  int line() const { return in_.line(); }
  int column() const { return in_.column(); }

 private:
  std::string read_name() {
    std::string name;
    if (in_.at_end() || !is_name_start(in_.peek())) return name;
    std::size_t n = 0;
    while (n < in_.remaining() && is_name_char(in_.peek(n))) ++n;
    name.reserve(n);
    for (std::size_t i = 0; i < n; ++i) name.push_back(static_cast<char>(in_.peek(i)));
    in_.advance(n);
    return name;
  }

  // name, white space, "=", white space, a quote, the value up to the same quote.
  int read_attribute(std::vector<QXmlField>& into) {
    QXmlField field;
    field.name = read_name();
    in_.skip_white();
    if (in_.peek() != '=' || in_.at_end()) return QXML_BAD_ATTRIBUTE;
    in_.advance(1);
    in_.skip_white();
    const unsigned char quote = in_.peek();
    if (in_.at_end() || (quote != '"' && quote != '\'')) return QXML_BAD_ATTRIBUTE;
    in_.advance(1);
    bool closed = false;
    const std::string_view raw = in_.take_until(static_cast<char>(quote), closed);
    if (!closed) return QXML_BAD_ATTRIBUTE_VALUE;
    in_.advance(1);
    field.value = convert_entities(raw);
    into.push_back(std::move(field));
    return QXML_OK;
  }

  int read_declaration(tagQXml& doc) {
    in_.advance(5);  // "<?xml"
    for (;;) {
      in_.skip_white();
      if (in_.at_end()) return QXML_DECLARATION_OPEN;
      if (in_.starts_with("?>")) {
        in_.advance(2);
        return QXML_OK;
      }
      const int status = read_attribute(doc.declaration);
      if (status != QXML_OK) return status;
    }
  }

  int read_comment(tagQXmlNode& node) {
    in_.advance(4);  // "<!--"
    node.type = QXML_COMMENT;
    bool closed = false;
    const std::string_view raw = in_.take_until("-->", closed);
    if (!closed) return QXML_COMMENT_OPEN;
    in_.advance(3);
    node.name = convert_entities(raw);
    return QXML_OK;
  }

  // "<", the name, attributes up to "/>" (empty element) or ">".
  int read_start_tag(tagQXmlNode& node, bool& empty) {
    if (in_.peek() != '<' || in_.at_end()) return QXML_LT_EXPECTED;
    in_.advance(1);
    node.name = read_name();
    for (;;) {
      in_.skip_white();
      if (in_.at_end()) return QXML_UNEXPECTED_END;
      const unsigned char c = in_.peek();
      if (c == '/') {
        in_.advance(1);
        if (in_.peek() != '>' || in_.at_end()) return QXML_SLASH_WITHOUT_GT;
        in_.advance(1);
        empty = true;
        return QXML_OK;
      }
      if (c == '>') {
        in_.advance(1);
        empty = false;
        return QXML_OK;
      }
      const int status = read_attribute(node.attributes);
      if (status != QXML_OK) return status;
    }
  }

  // A CDATA section at the start of an element's content goes into the value unchanged.
  int read_leading_cdata(tagQXmlNode& node) {
    in_.skip_white();
    if (!in_.starts_with("<![CDATA[")) return QXML_OK;
    in_.advance(9);
    bool closed = false;
    const std::string_view raw = in_.take_until("]]>", closed);
    if (!closed) return QXML_CDATA_OPEN;
    in_.advance(3);
    node.value.append(raw);
    node.type = QXML_CDATA_ELEMENT;
    return QXML_OK;
  }

  int read_element(tagQXmlNode& top);

  Reader in_;
};

// One open element whose content is being read, with its last child for appending.
struct OpenElement {
  tagQXmlNode* node;
  tagQXmlNode* lastChild;
};

tagQXmlNode* append_child(OpenElement& parent, std::unique_ptr<tagQXmlNode> child) {
  tagQXmlNode* raw = child.get();
  raw->parent = parent.node;
  raw->prevSibling = parent.lastChild;
  if (parent.lastChild)
    parent.lastChild->nextSibling = std::move(child);
  else
    parent.node->firstChild = std::move(child);
  parent.lastChild = raw;
  return raw;
}

int Parser::read_element(tagQXmlNode& top) {
  bool empty = false;
  int status = read_start_tag(top, empty);
  if (status != QXML_OK || empty) return status;
  std::vector<OpenElement> open{{&top, nullptr}};
  status = read_leading_cdata(top);
  if (status != QXML_OK) return status;

  while (!open.empty()) {
    OpenElement& current = open.back();
    in_.skip_white();
    if (in_.at_end()) return QXML_CONTENT_OPEN;
    if (in_.peek() != '<') {
      // Text up to the next "<"; leading white space was skipped, trailing white space stays.
      bool found = false;
      const std::string_view raw = in_.take_until('<', found);
      current.node->value.append(convert_entities(raw));
      if (!found) return QXML_CONTENT_OPEN;
      continue;
    }
    if (in_.peek(1) == '/') {
      // The closing tag is skipped by its length; its name is not compared.
      const std::size_t closingLength = current.node->name.size() + 3;
      if (in_.remaining() < closingLength) {
        in_.advance(closingLength);
        return QXML_CONTENT_OPEN;
      }
      in_.advance(closingLength);
      open.pop_back();
      continue;
    }
    tagQXmlNode* child = append_child(current, MallocQXmlNode());
    if (in_.starts_with("<!--")) {
      status = read_comment(*child);
      if (status != QXML_OK) return status;
      continue;
    }
    status = read_start_tag(*child, empty);
    if (status != QXML_OK) return status;
    if (empty) continue;
    open.push_back({child, nullptr});  // `current` is not used past this point
    status = read_leading_cdata(*child);
    if (status != QXML_OK) return status;
  }
  return QXML_OK;
}

int Parser::parse_document(tagQXml& doc) {
  tagQXmlNode* current = doc.root.get();
  for (;;) {
    in_.skip_white();
    if (in_.at_end()) break;
    int status;
    if (in_.starts_with("<?xml")) {
      status = read_declaration(doc);
    } else if (in_.starts_with("<!--")) {
      status = read_comment(*current);
    } else if (in_.peek() == '<' && is_name_start(in_.peek(1))) {
      status = read_element(*current);
    } else {
      status = QXML_TOP_LEVEL_TEXT;
    }
    if (status != QXML_OK) return status;

    if (current->type != QXML_DECLARATION && !current->name.empty()) {
      std::unique_ptr<tagQXmlNode> next = MallocQXmlNode();
      next->prevSibling = current;
      current->nextSibling = std::move(next);
      current = current->nextSibling.get();
    } else {
      // Nothing filled the node (a declaration, an empty comment): use it for the next item.
      current->type = QXML_ELEMENT;
      current->name.clear();
      current->value.clear();
      current->attributes.clear();
    }
  }
  // The last node is always the unused one; the root stays even in an empty document.
  if (current != doc.root.get() && current->prevSibling) current->prevSibling->nextSibling.reset();
  return QXML_OK;
}

tagQXmlNode* find_sibling(tagQXmlNode* from, const char* name, bool forward) {
  for (tagQXmlNode* n = from; n; n = forward ? n->nextSibling.get() : n->prevSibling) {
    if (!name || n->name == name) return n;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

tagQXmlNode::~tagQXmlNode() {
  // Children and following siblings are taken apart one by one instead of recursively, so long
  // sibling chains and deep nesting cannot exhaust the call stack.
  std::vector<std::unique_ptr<tagQXmlNode>> pending;
  if (firstChild) pending.push_back(std::move(firstChild));
  if (nextSibling) pending.push_back(std::move(nextSibling));
  while (!pending.empty()) {
    std::unique_ptr<tagQXmlNode> node = std::move(pending.back());
    pending.pop_back();
    if (node->firstChild) pending.push_back(std::move(node->firstChild));
    if (node->nextSibling) pending.push_back(std::move(node->nextSibling));
  }
}

tagQXmlNode* tagQXmlNode::QXmlNodeToChild(const char* childName) const {
  return find_sibling(firstChild.get(), childName, true);
}

tagQXmlNode* tagQXmlNode::QXmlNodeToNextNode(const char* siblingName) const {
  return find_sibling(nextSibling.get(), siblingName, true);
}

tagQXmlNode* tagQXmlNode::QXmlNodeToPrevNode(const char* siblingName) const {
  return find_sibling(prevSibling, siblingName, false);
}

tagQXmlNode* tagQXmlNode::QXmlNodeToLastChild() const {
  tagQXmlNode* n = firstChild.get();
  while (n && n->nextSibling) n = n->nextSibling.get();
  return n;
}

tagQXmlNode* tagQXmlNode::QXmlNodeAddChild(const std::string& childName, const std::string& childValue) {
  std::unique_ptr<tagQXmlNode> child = MallocQXmlNode();
  child->name = childName;
  child->value = childValue;
  return QXmlNodeAddNodeToChild(std::move(child));
}

tagQXmlNode* tagQXmlNode::QXmlNodeAddNodeToChild(std::unique_ptr<tagQXmlNode> child) {
  if (!child) return nullptr;
  tagQXmlNode* raw = child.get();
  tagQXmlNode* last = QXmlNodeToLastChild();
  raw->prevSibling = last;
  for (tagQXmlNode* n = raw; n; n = n->nextSibling.get()) n->parent = this;
  if (last)
    last->nextSibling = std::move(child);
  else
    firstChild = std::move(child);
  return raw;
}

void tagQXmlNode::QXmlNodeSetAttrib(const std::string& attrName, const std::string& attrValue) {
  for (QXmlField& field : attributes) {
    if (field.name == attrName) {
      field.value = attrValue;
      return;
    }
  }
  attributes.push_back({attrName, attrValue});
}

const std::string* tagQXmlNode::QXmlNodeGetAttrib(const std::string& attrName) const {
  for (const QXmlField& field : attributes) {
    if (field.name == attrName) return &field.value;
  }
  return nullptr;
}

void tagQXmlNode::QXmlNodeRemoveAttrib(const std::string& attrName) {
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    if (it->name == attrName) {
      attributes.erase(it);
      return;
    }
  }
}

void tagQXmlNode::QXmlNodeDestory() {
  // Whoever owns this node (the parent's first-child link or the previous sibling) hands it
  // over; the following siblings move up into its place. A node owned by nobody in a chain (a
  // document's root, a node not yet added) is left alone: its owner releases it.
  std::unique_ptr<tagQXmlNode> self;
  if (prevSibling) {
    self = std::move(prevSibling->nextSibling);
    prevSibling->nextSibling = std::move(self->nextSibling);
    if (prevSibling->nextSibling) prevSibling->nextSibling->prevSibling = prevSibling;
  } else if (parent && parent->firstChild.get() == this) {
    self = std::move(parent->firstChild);
    parent->firstChild = std::move(self->nextSibling);
    if (parent->firstChild) parent->firstChild->prevSibling = nullptr;
  }
  // `self` (this node) is destroyed here, with its children.
}

std::unique_ptr<tagQXmlNode> MallocQXmlNode() { return std::make_unique<tagQXmlNode>(); }

// ---------------------------------------------------------------------------------------------
// Document

tagQXml::tagQXml() : root(MallocQXmlNode()) {}

std::unique_ptr<tagQXml> NewQXml() { return std::make_unique<tagQXml>(); }

namespace {

int parse_into(tagQXml& doc, std::string_view text) {
  Parser parser(text);
  int status;
  try {
    status = parser.parse_document(doc);
  } catch (const std::bad_alloc&) {
    status = QXML_NO_MEMORY;
  }
  doc.status = status;
  if (status != QXML_OK) {
    doc.errLine = parser.line();
    doc.errColumn = parser.column();
  }
  return status;
}

}  // namespace

int tagQXml::QXmlParseFile(const std::string& fileName) {
  QXmlReSet();
  std::string content;
  if (!platform::read_file(fileName, content, readError)) {
    status = QXML_CANNOT_OPEN;
    return status;
  }
  return parse_into(*this, content);
}

int tagQXml::QXmlParseBuff(const char* text) {
  QXmlReSet();
  if (!text) {
    status = QXML_UNEXPECTED_END;
    return status;
  }
  return parse_into(*this, std::string_view(text));
}

namespace {

void write_attributes(std::string& out, const std::vector<QXmlField>& fields, const char* separatorAfter) {
  for (const QXmlField& field : fields) {
    if (!separatorAfter) out.push_back(' ');
    out += field.name;
    out.push_back('=');
    const char quote = field.value.find('"') != std::string::npos ? '\'' : '"';
    out.push_back(quote);
    escape_into(out, field.value);
    out.push_back(quote);
    if (separatorAfter) out += separatorAfter;
  }
}

// Writes one top-level node and everything below it. A text value is written directly in front
// of the closing tag, so reading the file again gives the same value: the reader keeps trailing
// white space of a text run, and a line break plus indentation there would grow the value on
// every save.
void write_tree(std::string& out, const tagQXmlNode& top) {
  struct Frame {
    const tagQXmlNode* node;
    int depth;
    bool closing;
  };
  std::vector<Frame> stack{{&top, 0, false}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    const tagQXmlNode& node = *frame.node;
    const std::string indent(static_cast<std::size_t>(frame.depth) * 4, ' ');
    // A CDATA value holding "]]>" cannot be written as one section; it goes out as text.
    const bool asCdata = node.type == QXML_CDATA_ELEMENT && node.value.find("]]>") == std::string::npos;

    if (frame.closing) {
      out += indent;
      if (!asCdata) escape_into(out, node.value);
      out += "</" + node.name + ">\n";
      continue;
    }
    if (node.type == QXML_COMMENT) {
      out += indent + "<!--" + node.name + "-->\n";
      continue;
    }
    if (node.type == QXML_DECLARATION) continue;
    out += indent + "<" + node.name;
    write_attributes(out, node.attributes, nullptr);
    if (node.value.empty() && !node.firstChild) {
      out += "/>\n";
      continue;
    }
    out.push_back('>');
    if (!node.firstChild) {
      if (asCdata)
        out += "<![CDATA[" + node.value + "]]>";
      else
        escape_into(out, node.value);
      out += "</" + node.name + ">\n";
      continue;
    }
    out.push_back('\n');
    if (asCdata && !node.value.empty()) out += indent + "<![CDATA[" + node.value + "]]>\n";
    stack.push_back({&node, frame.depth, true});
    std::vector<const tagQXmlNode*> children;
    for (const tagQXmlNode* c = node.firstChild.get(); c; c = c->nextSibling.get()) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back({*it, frame.depth + 1, false});
  }
}

}  // namespace

int tagQXml::QXmlSaveToFile(const std::string& fileName) const {
  std::string out;
  if (!declaration.empty()) {
    out += "<?xml ";
    write_attributes(out, declaration, " ");
    out += "?>\n";
  }
  for (const tagQXmlNode* n = root.get(); n; n = n->nextSibling.get()) {
    if (n->type == QXML_ELEMENT || n->type == QXML_CDATA_ELEMENT) {
      if (n->name.empty() && n->value.empty() && !n->firstChild)
        continue;  // the empty root of a new document
    }
    write_tree(out, *n);
  }
  if (!platform::write_file_atomically(fileName, out)) return QXML_CANNOT_OPEN;
  return QXML_OK;
}

const char* tagQXml::QXmlGetErrText() const {
  switch (status) {
    case QXML_OK:
      return "success";
    case QXML_NO_MEMORY:
      return "out of memory";
    case QXML_UNEXPECTED_END:
      return "no input, or input ended inside a construct";
    case QXML_CANNOT_OPEN:
      return "file cannot be opened";
    case QXML_BAD_ATTRIBUTE:
      return "malformed attribute";
    case QXML_BAD_ATTRIBUTE_VALUE:
      return "attribute value not closed";
    case QXML_DECLARATION_OPEN:
      return "declaration not closed by \"?>\"";
    case QXML_COMMENT_OPEN:
      return "comment not closed by \"-->\"";
    case QXML_LT_EXPECTED:
      return "\"<\" expected";
    case QXML_SLASH_WITHOUT_GT:
      return "\"/\" not followed by \">\"";
    case QXML_CONTENT_OPEN:
      return "content not closed";
    case QXML_CDATA_OPEN:
      return "CDATA section not closed by \"]]>\"";
    case QXML_TOP_LEVEL_TEXT:
      return "unexpected text at the top level";
    default:
      return "unknown error";
  }
}

int tagQXml::QXmlGetDeclareData(std::string* out) const {
  if (!out) return QXML_UNEXPECTED_END;
  out->clear();
  for (const QXmlField& field : declaration) {
    if (!out->empty()) out->push_back(' ');
    *out += field.name + "=" + field.value;
  }
  return QXML_OK;
}

void tagQXml::QXmlReSet() {
  QXmlRelease();
  root = MallocQXmlNode();
}

void tagQXml::QXmlRelease() {
  root.reset();
  declaration.clear();
  status = QXML_OK;
  errLine = 0;
  errColumn = 0;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escape_into(out, text);
  return out;
}

}  // namespace lorvik::collector
