// URL encoding of texts as the game's share links and page addresses use it: line ends widened
// to CR LF, every byte but ASCII letters, digits and the space as %XX, then spaces as "+".
#pragma once
#include <optional>
#include <string>

namespace game {

std::optional<std::string> url_encode(const std::optional<std::string>& text);
// "+" to space, %XX to its byte, CR LF to LF.
std::string url_decode(const std::string& text);

} // namespace game
