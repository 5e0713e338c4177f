#pragma once

#include <cstddef>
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

// A text that changes with a number ("1 minute", "2 minutes"): one form for
// each of the language's plural forms, in Qt Linguist's order for it.
struct PluralTranslation {
    const char16_t* context;
    const char16_t* source;
    std::span<const char16_t* const> forms;
};

struct Catalogue {
    const char16_t* language; // as in the file's name: "ar", "pt_BR"
    std::span<const Translation> texts;
    std::span<const PluralTranslation> plurals = {};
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

// The form of `source` that goes with the number `n` (which the text does
// not show): its translation's form for n, else `source`.
std::u16string_view translatePlural(const Catalogue* catalogue, std::u16string_view context,
                                    std::u16string_view source, unsigned long n);

// Which of a language's plural forms (as Qt Linguist numbers them) goes with
// `n`, for a tag such as "ar-SA". English's rule (1, else 2) for a language
// whose rule is not known here.
std::size_t pluralForm(std::u16string_view tag, unsigned long n);

// True for the languages written right to left, whose windows are mirrored.
bool writtenRightToLeft(std::u16string_view tag);

// What a face that looks its texts up itself shows for a user's language.
struct LanguageChoice {
    const Catalogue* catalogue = nullptr; // the texts' translations; none: as written
    // The plural forms: the language's own, else English's where it has them.
    const Catalogue* counting = nullptr;
    bool rightToLeft = false;
};

// The choice for a tag such as "ar-SA". English's own catalogue holds only
// its plural forms: English, or a language without a catalogue, shows the
// program's texts as written and counts them as English does.
LanguageChoice languageChoiceFor(std::span<const Catalogue> catalogues, std::u16string_view tag);

} // namespace elnuv
