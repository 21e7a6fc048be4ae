// A rough C++ tokenizer for the name check: string literals, identifiers and punctuation with
// their line numbers, comments and character literals left out. Enough to read calls and brace
// lists of game code, not a parser: no preprocessing, operators are single characters.
#pragma once
#include <string>
#include <vector>

namespace artgen {

struct Token {
    enum Kind { Text, Word, Number, Punct } kind;
    std::string text;   // a literal's contents (escapes as written), a word, or one character
    int line = 0;
};

std::vector<Token> tokenize(const std::string& source);

} // namespace artgen
