#pragma once

#include <span>
#include <string_view>

// The program's texts in other languages, for a face that looks them up
// itself. English is the language the program is written in: a text with no
// translation is shown as it is.
namespace elnuv {

struct Translation {
    const char16_t* context; // the window's class name
    const char16_t* source;  // the English text
    const char16_t* text;
};

struct Catalogue {
    const char16_t* language; // as in the file's name: "ar", "pt_BR"
    std::span<const Translation> texts;
};

// Every language the program is built with, made from translations/*.ts.
std::span<const Catalogue> translationCatalogues();

// The catalogue for a user's language, given as a tag such as "ar-SA",
// "ar_EG.UTF-8" or "pt-BR": the one for the whole tag when there is one, else
// the one for its language alone; none for English or a language without one.
const Catalogue* catalogueFor(std::span<const Catalogue> catalogues, std::u16string_view tag);

// The text to show for `source` in `context`: its translation, else `source`.
// The result lives as long as `source` and the catalogue.
std::u16string_view translate(const Catalogue* catalogue, std::u16string_view context,
                              std::u16string_view source);

// The same for a text that may come from any window (an error's message).
std::u16string_view translateFromAnyContext(const Catalogue* catalogue, std::u16string_view source);

// True for the languages written right to left, whose windows are mirrored.
bool writtenRightToLeft(std::u16string_view tag);

} // namespace elnuv
