// Text inside the program is UTF-8; text in the files is Windows-1252.
#pragma once

#include <string>

namespace platform {

// A field that is valid UTF-8 is taken as it is; anything else is decoded
// from Windows-1252.
std::string fromFileText(const std::string& bytes);

// Encodes UTF-8 to Windows-1252; a letter it lacks with a mark (c with
// caron) becomes the letter without, any other character it lacks '?'.
std::string toFileText(const std::string& utf8);

// The text with every C1 control character (U+0080..U+009F) read as the
// Windows-1252 letter of its byte, as a text once decoded as Latin-1 in
// place of Windows-1252 holds them ("\u008A" for "Š").
std::string withWindows1252Letters(const std::string& utf8);

bool isValidUtf8(const std::string& bytes);

// Number of characters (code points) of a UTF-8 string.
std::size_t characterCount(const std::string& utf8);

// The first `count` characters of a UTF-8 string.
std::string leftCharacters(const std::string& utf8, std::size_t count);

// The ASCII letters in upper case, every other byte as it is: the case that
// file names are created in and compared by.
std::string upper(std::string text);

}  // namespace platform
