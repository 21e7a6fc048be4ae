/*
 * Turns JSON values into text and writes them line by line to the sink in ModuState, or to
 * standard output when none is set. print either hands a structured first value to dump, which
 * recurses through its entries, or joins the values into one tab-separated line; both take the
 * text of a plain value from printText.
 */
#include "game/modu/debug_print.h"

#include "game/app.h"
#include "game/modu/string_functions.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

namespace game {

namespace {

void writeLine(const std::string& line) {
    auto& sink = app().modu.printLine;
    if (sink)
        sink(line);
    else
        std::cout << line << '\n';
}

std::string keyText(const std::string& key) { return key; }

void dump(const eng::Json& table, const std::string& prefix) {
    auto entry = [&](const std::string& key, const eng::Json& value) {
        if (value.is_structured()) {
            writeLine(prefix + key);
            writeLine(prefix + "{");
            dump(value, prefix + "   ");
            writeLine(prefix + "}");
        } else {
            writeLine(prefix + key + ": " + printText(value));
        }
    };
    if (table.is_array()) {
        // Array entries are numbered from 1, so table[0] prints under key 1.
        for (std::size_t i = 0; i < table.size(); ++i) entry(std::to_string(i + 1), table[i]);
    } else {
        for (const auto& [key, value] : table.items()) entry(keyText(key), value);
    }
}

} // namespace

std::string printText(const eng::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "nil";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Integers bypass the %.14g format below, which would round those of more than 14 digits.
    if (v.is_number_integer()) return v.dump();
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.14g", d);
        return buf;
    }
    return my_tostring(v);
}

void print(std::initializer_list<PrintValue> values, std::source_location where) {
    if (!app().buildFlags.isDebug) return;
    const std::string prefix = basename(where.file_name()) + ":" + std::to_string(where.line()) + ":";
    std::vector<PrintValue> v(values);
    // A structured first value ends the call: values after it are not printed, and the dumped
    // lines start with ### instead of file and line.
    if (!v.empty() && v[0] && v[0]->is_structured()) {
        writeLine(prefix);
        dump(*v[0], "### ");
        return;
    }
    v.resize(9);
    std::string line = prefix;
    for (const auto& value : v) {
        line += '\t';
        if (value) line += printText(*value);
    }
    writeLine(line);
}

} // namespace game
