// Numbers as a person types them into cells, prompts and dialog fields: an
// Italian types a decimal comma, so "1,5" is 1.5. Files keep the point.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The text with every comma read as the decimal point.
std::string withDecimalPoint(std::string text);

// The whole text, blanks around it allowed, as a decimal number: a sign,
// digits with a decimal point or comma, an exponent. nullopt when the text
// is anything else (empty, letters, two numbers).
std::optional<double> typedNumber(const std::string& text);

// The whole text as a whole number in the range of an int; nullopt otherwise.
std::optional<int> typedInteger(const std::string& text);

// The refusal of a typed text that is no number, "Numero non valido: %s".
std::string notANumberText(const std::string& typed);

}  // namespace platform
