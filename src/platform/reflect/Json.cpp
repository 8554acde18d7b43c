/*
 * Measures nesting on the raw text before parsing, so text past the limit is refused without a
 * tree being built.
 */
#include "platform/reflect/Json.h"

namespace rt {

namespace {

// One pass over the text, strings skipped; unbalanced text is left to the parser to refuse.
bool nests_deeper_than(const std::string& text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 256th open bracket passes and the 257th refuses.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json parse_json(const std::string& text, std::string* problem) {
    if (nests_deeper_than(text, kMaxJsonDepth)) {
        if (problem) *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    // The false turns exceptions off; bad text comes back as a discarded value.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() && problem) *problem = "not valid JSON";
    return doc;
}

}  // namespace rt
