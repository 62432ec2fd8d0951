// UTF-8 codec.
#include "platform/toolkit/Utf8.h"

namespace Brenso::Toolkit {

// Converts text between UTF-8 bytes and code points. The decoder reads the sequence length from
// the high bits of a lead byte, folds in six bits from each continuation byte and checks the
// result, then moves on by the whole sequence or, if it was malformed, by one byte. The encoder
// goes the other way and picks one to four bytes from the size of the code. Counting characters
// decodes the whole text first, so each replaced byte counts as one.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray 0x80, which makes it
        // invalid below.
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // The range test comes before the loop so that text[i + k] stays inside the view when the
        // text ends in mid-sequence.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are rejected too.
        static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0 with length 2, below the smallest two-byte value 0x80, so it is
        // rejected.
        if (valid && (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            result.push_back(U'\uFFFD');
            // Only the lead is skipped, so the bytes after it are tried as leads themselves: E2 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        result.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string result;
    for (char32_t code : text) {
        if (code < 0x80) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // U+20AC becomes E2 82 AC: the top 4 bits, the middle 6 and the low 6.
            result.push_back(static_cast<char>(0xE0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return result;
}

std::size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).size(); }

} // namespace Brenso::Toolkit
