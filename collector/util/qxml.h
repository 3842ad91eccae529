// The collector's own small XML object model: a byte-oriented reader and writer for its
// configuration, engine, task and cookie files. GBK text passes through unchanged; there are
// no namespaces, no DTD and no encoding handling, and only the five predefined entities.
//
// A document owns a chain of top-level nodes starting at its root node; every node owns its
// children. Failures are reported through the status code and the error line and column.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorvik::collector {

// Node types.
enum QXmlNodeType { QXML_DECLARATION = 0, QXML_ELEMENT = 2, QXML_COMMENT = 3, QXML_CDATA_ELEMENT = 4 };

// Status codes of a document.
enum QXmlStatus {
  QXML_OK = 1,
  QXML_NO_MEMORY = 2,
  QXML_UNEXPECTED_END = 3,  // no input, or input ended inside a construct
  QXML_CANNOT_OPEN = 4,
  QXML_BAD_ATTRIBUTE = 5,        // attribute without "=" or without a quote
  QXML_BAD_ATTRIBUTE_VALUE = 6,  // attribute value not closed by its quote
  QXML_DECLARATION_OPEN = 7,
  QXML_COMMENT_OPEN = 8,
  QXML_LT_EXPECTED = 9,
  QXML_SLASH_WITHOUT_GT = 10,
  QXML_CONTENT_OPEN = 11,
  QXML_CDATA_OPEN = 12,
  QXML_TOP_LEVEL_TEXT = 14,
};

struct QXmlField {
  std::string name;
  std::string value;
};

class tagQXmlNode {
 public:
  tagQXmlNode() = default;
  ~tagQXmlNode();
  tagQXmlNode(const tagQXmlNode&) = delete;
  tagQXmlNode& operator=(const tagQXmlNode&) = delete;

  tagQXmlNode* QXmlNodeToParent() const { return parent; }
  // First child, or with a name the first child of that name.
  tagQXmlNode* QXmlNodeToChild(const char* name = nullptr) const;
  // Next sibling, or with a name the first following sibling of that name (never this node).
  tagQXmlNode* QXmlNodeToNextNode(const char* name = nullptr) const;
  tagQXmlNode* QXmlNodeToPrevNode(const char* name = nullptr) const;
  tagQXmlNode* QXmlNodeToFirstChild() const { return firstChild.get(); }
  tagQXmlNode* QXmlNodeToLastChild() const;
  // Appends a new element child and returns it.
  tagQXmlNode* QXmlNodeAddChild(const std::string& childName, const std::string& childValue);
  // Appends an existing node as the last child and returns it.
  tagQXmlNode* QXmlNodeAddNodeToChild(std::unique_ptr<tagQXmlNode> child);
  void QXmlNodeSetNodeName(const std::string& n) { name = n; }
  void QXmlNodeSetNodeValue(const std::string& v) { value = v; }
  const std::string& QXmlNodeGetNodeName() const { return name; }
  const std::string& QXmlNodeGetNodeValue() const { return value; }
  int QXmlNodeGetNodeType() const { return type; }
  // Sets or adds an attribute.
  void QXmlNodeSetAttrib(const std::string& attrName, const std::string& attrValue);
  // Value of an attribute, or null.
  const std::string* QXmlNodeGetAttrib(const std::string& attrName) const;
  void QXmlNodeRemoveAttrib(const std::string& attrName);
  // Unlinks this node from its parent's child chain and destroys it.
  void QXmlNodeDestory();

  std::string name;   // element name; a comment's text
  std::string value;  // element text
  int type = QXML_ELEMENT;
  std::vector<QXmlField> attributes;

  std::unique_ptr<tagQXmlNode> firstChild;
  std::unique_ptr<tagQXmlNode> nextSibling;  // owned: a node owns the rest of its sibling chain
  tagQXmlNode* prevSibling = nullptr;
  tagQXmlNode* parent = nullptr;
};

class tagQXml {
 public:
  tagQXml();

  // First top-level node.
  tagQXmlNode* QXmlNodeToRoot() const { return root.get(); }
  int QXmlParseFile(const std::string& fileName);
  int QXmlParseBuff(const char* text);
  int QXmlSaveToFile(const std::string& fileName) const;
  // A short English text for the status code.
  const char* QXmlGetErrText() const;
  // Writes the declaration attributes as "name=value" pairs separated by blanks; 3 for null.
  int QXmlGetDeclareData(std::string* out) const;
  // Releases and starts again with a fresh, empty root node.
  void QXmlReSet();
  // Frees all nodes, status back to 1 and the error position to 0.
  void QXmlRelease();

  std::vector<QXmlField> declaration;
  std::unique_ptr<tagQXmlNode> root;
  int status = QXML_OK;
  int errLine = 0;
  int errColumn = 0;
  std::string readError;  // why QXmlParseFile could not read its file (the system's text)
};

std::unique_ptr<tagQXml> NewQXml();
// The text with the five predefined entities written for & < > " ', as the writer does.
std::string xml_escaped(std::string_view text);
std::unique_ptr<tagQXmlNode> MallocQXmlNode();

}  // namespace lorvik::collector
