// UTF-8 decoding for text meshes and typed input. Malformed bytes become U+FFFD, one per bad
// byte, so a broken string still shows and never reads past its end.
#pragma once

#include <string>
#include <string_view>

namespace Brenso::Toolkit {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Number of characters (code points).
std::size_t Utf8Length(std::string_view text);

} // namespace Brenso::Toolkit
