#include "util/xml_records.h"

#include "platform/console.h"

namespace lorvik::collector {

tagQXmlNode* record_element(const tagQXmlNode* record, const char* name) {
  tagQXmlNode* first = record ? record->QXmlNodeToFirstChild() : nullptr;
  return first ? first->QXmlNodeToNextNode(name) : nullptr;
}

void print_parser_error(const tagQXml& doc) {
  platform::console_printf("Parser Error in [%d:%d]!\n", doc.errColumn, doc.errLine);
}

tagQXmlNode* parse_records_file(tagQXml& doc, const std::string& fileName) {
  if (doc.QXmlParseFile(fileName) != QXML_OK) {
    if (doc.status == QXML_CANNOT_OPEN)
      platform::console_printf("Error: cannot read %s: %s\n", fileName.c_str(), doc.readError.c_str());
    return nullptr;
  }
  tagQXmlNode* root = doc.QXmlNodeToRoot();
  if (!root ||
      (root->QXmlNodeGetNodeType() != QXML_ELEMENT && root->QXmlNodeGetNodeType() != QXML_CDATA_ELEMENT)) {
    print_parser_error(doc);
    return nullptr;
  }
  if (root->QXmlNodeGetNodeName() != "RECORDS") return nullptr;
  return root;
}

}  // namespace lorvik::collector
