// Reading "RECORDS"/"RECORD" files (engines, rules, tasks, cookies): a record's first child is
// its number, whatever its name; its named elements are looked up among the children after it.
#pragma once

#include <string>

#include "util/qxml.h"

namespace lorvik::collector {

// The element of that name among the record's children after the first child, or null.
tagQXmlNode* record_element(const tagQXmlNode* record, const char* name);

// Parses fileName and answers its "RECORDS" root, or null: when parsing fails, or the first
// top-level node is not an element (then "Parser Error in [%d:%d]!\n" is printed), or the
// root has another name.
tagQXmlNode* parse_records_file(tagQXml& doc, const std::string& fileName);

void print_parser_error(const tagQXml& doc);

}  // namespace lorvik::collector
