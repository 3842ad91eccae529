// Reads fuzzer-made bytes as an XML document and walks whatever tree it built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/qxml.h"

using namespace lorvik::collector;

namespace {

void walk(const tagQXmlNode* node, std::size_t& bytes) {
  // Depth-first without recursion: next sibling after the children.
  const tagQXmlNode* n = node;
  while (n) {
    bytes += n->name.size() + n->value.size();
    for (const QXmlField& f : n->attributes) bytes += f.name.size() + f.value.size();
    if (n->firstChild) {
      n = n->firstChild.get();
      continue;
    }
    while (n && !n->nextSibling) n = n->parent;
    if (n) n = n->nextSibling.get();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first NUL
  auto doc = NewQXml();
  const int status = doc->QXmlParseBuff(text.c_str());
  if (status < QXML_OK || status > QXML_TOP_LEVEL_TEXT || status == 13) __builtin_trap();
  if (status == QXML_OK && (doc->errLine != 0 || doc->errColumn != 0)) __builtin_trap();
  std::size_t bytes = 0;
  walk(doc->QXmlNodeToRoot(), bytes);
  std::string declared;
  doc->QXmlGetDeclareData(&declared);
  if (doc->QXmlNodeToRoot()) {
    if (tagQXmlNode* child = doc->QXmlNodeToRoot()->QXmlNodeToFirstChild()) child->QXmlNodeDestory();
  }
  doc->QXmlRelease();
  return 0;
}
