/*
 * Converts records to and from JSON through their reflected field lists, so one untyped pair of
 * functions serves every record type. GameData has its own ToJson, which overload resolution
 * prefers to the header's template.
 */
#include "data/Local/GameData.h"

#include "platform/reflect/Json.h"

namespace Vantorel::Data::Local {

std::string RecordToJson(const rt::FieldList& _fields, const void* _record) {
    return rt::dump_json(_fields.write(_record, nullptr));
}

std::string ToJson(const GameData& record) {
    rt::Json doc = rt::fields_of<GameData>().write(&record, nullptr);
    if (record.m_ShopItems.empty()) doc.erase("m_ShopItems");
    return rt::dump_json(doc);
}

bool RecordFromJson(const rt::FieldList& _fields, void* _record, const std::string& _text,
                    std::string* _problem, std::vector<std::string>* _rejected) {
    std::string why;
    rt::Json doc = rt::parse_json(_text, &why);
    if (!doc.is_object()) {
        // Broken text reports the parser's reason; valid text such as [1] gets the fixed message.
        // Either way the record is untouched.
        if (_problem) *_problem = doc.is_discarded() ? why : "not a JSON object";
        return false;
    }
    if (_rejected) {
        CollectingReadContext context(*_rejected);
        _fields.read(_record, doc, context);
    } else {
        rt::ReadContext context;
        _fields.read(_record, doc, context);
    }
    return true;
}

}  // namespace Vantorel::Data::Local
