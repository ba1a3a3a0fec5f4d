/*
 * Turns an alignment string from scene data into a horizontal and a vertical part. The parser
 * lower-cases the string, then matches known words at a moving position, and the field reader
 * wraps it to turn a failure into an error message.
 */
#include "engine/ui/TextAlign.h"

#include <cctype>

namespace eng {

bool parseTextAlign(const std::string& text, TextAlign& out) {
    std::string s;
    for (char c : text)
        s += char(std::tolower(static_cast<unsigned char>(c)));
    TextAlign a;
    bool hSet = false, vSet = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '-' || s[i] == '_') {
            ++i;
            continue;
        }
        struct Word {
            const char* text;
            bool horizontal;
            int value;
        };
        static const Word words[] = {
            {"left", true, int(HAlign::Left)},      {"center", true, int(HAlign::Center)},
            {"centre", true, int(HAlign::Center)},  {"right", true, int(HAlign::Right)},
            {"top", false, int(VAlign::Top)},       {"upper", false, int(VAlign::Top)},
            {"middle", false, int(VAlign::Middle)}, {"bottom", false, int(VAlign::Bottom)},
            {"lower", false, int(VAlign::Bottom)},
        };
        bool matched = false;
        for (const Word& w : words) {
            std::string_view word(w.text);
            // The match is made at the position only, so words need no separator: "upperLeft"
            // gives "upper", then "left" at index 5.
            if (s.compare(i, word.size(), word) != 0)
                continue;
            bool& set = w.horizontal ? hSet : vSet;
            if (set) {
                // "center" alone or after a vertical word may stand for the vertical middle.
                if (!w.horizontal || vSet || word.substr(0, 4) != "cent")
                    return false;
                // Only the flag changes, because a.v is still Middle from its default. "left
                // center" thus gives Left and Middle, while "center left" fails on its second
                // horizontal word.
                vSet = true;
            } else {
                set = true;
                if (w.horizontal)
                    a.h = HAlign(w.value);
                else
                    a.v = VAlign(w.value);
            }
            i += word.size();
            matched = true;
            break;
        }
        if (!matched)
            return false;
    }
    // An empty string or one of separators alone gets here with neither part set.
    if (!hSet && !vSet)
        return false;
    // Written only on success, so a rejected string leaves the caller's value as it was.
    out = a;
    return true;
}

bool FieldTraits<TextAlign>::read(const nlohmann::json& j, TextAlign& out, FieldContext&,
                                  std::string& err) {
    if (j.is_string() && parseTextAlign(j.get<std::string>(), out))
        return true;
    err = "expected an alignment such as \"center\", \"top left\" or \"middle-right\"";
    return false;
}

} // namespace eng
