// UTF-8 character walks of the common library. Texts are byte strings; positions count bytes
// from 1 as the library's callers give them. A walk never splits a character: a lead byte that
// no character can start, or one whose continuation bytes are missing or wrong, is reported
// instead of being stepped over as if it were whole.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// `utf8charbytes`: the byte length of the character whose lead byte is at position i (from 1):
// 1 for 1-127, 2 for 194-223, 3 for 224-239, 4 for 240-244; nothing for any other byte, for a
// position outside the text, and for a lead byte whose continuation bytes are not all there.
std::optional<int> utf8charbytes(std::string_view s, std::size_t i = 1);

// `utf8len`: the number of characters; nothing when the walk meets a byte that starts none.
std::optional<std::size_t> utf8len(std::string_view s);

// `split_into_utf8_bytes`: the text's characters, each 1 to 4 bytes. A lead byte 0xC0-0xDF
// takes 2 bytes, 0xE0-0xEF 3, 0xF0-0xF7 4, any other byte is a character of its own. A lead
// byte takes only the continuation bytes that really follow it (a character cut off by the end
// goes as far as it goes), so a broken sequence never swallows the next character. Joining the
// pieces gives the text back.
std::vector<std::string> split_into_utf8_bytes(std::string_view str);

} // namespace game
