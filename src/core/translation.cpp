/*
 * Picks a catalogue for a user's language tag and looks texts up in it. Tags are brought to one
 * spelling before they are compared, and a lookup that finds nothing hands back the source text,
 * so callers need no check for a missing translation. Plural texts take one step more: the
 * language's rule turns the number into an index among the text's forms.
 */
#include "translation.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace elnuv {

namespace {

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// "ar-SA", "ar_EG.UTF-8@latin" -> "ar_sa", "ar_eg": lower case, '_' between
// parts, without the code set or modifier.
std::u16string normalised(std::u16string_view tag) {
    // With neither sign in the tag, the search gives npos and the whole tag is kept.
    tag = tag.substr(0, tag.find_first_of(u".@"));
    std::u16string out;
    out.reserve(tag.size());
    for (const char16_t c : tag)
        out.push_back(c == u'-' ? u'_' : lower(c));
    return out;
}

// "pt-BR" gives "pt"; a tag without a region is returned whole.
std::u16string languageOf(std::u16string_view tag) {
    std::u16string whole = normalised(tag);
    return whole.substr(0, whole.find(u'_'));
}

} // namespace

const Catalogue* catalogueFor(std::span<const Catalogue> catalogues, std::u16string_view tag) {
    const std::u16string whole = normalised(tag);
    const std::u16string language = languageOf(tag);
    if (language.empty())
        return nullptr;
    const Catalogue* found = nullptr;
    for (const Catalogue& catalogue : catalogues) {
        const std::u16string name = normalised(catalogue.language);
        if (name == whole)
            return &catalogue;
        // Only remembered, as a later catalogue may match the whole tag: "pt-BR" gets "pt_BR" even
        // when "pt" is listed before it.
        if (name == language)
            found = &catalogue;
    }
    return found;
}

std::u16string_view translate(const Catalogue* catalogue, std::u16string_view context,
                              std::u16string_view source) {
    if (catalogue)
        for (const Translation& t : catalogue->texts)
            if (t.context == context && t.source == source)
                return t.text;
    return source;
}

std::u16string_view translateFromAnyContext(const Catalogue* catalogue,
                                            std::u16string_view source) {
    // Where several contexts share a source text, the first in the catalogue's order wins.
    if (catalogue)
        for (const Translation& t : catalogue->texts)
            if (t.source == source)
                return t.text;
    return source;
}

std::u16string_view translatePlural(const Catalogue* catalogue, std::u16string_view context,
                                    std::u16string_view source, unsigned long n) {
    if (!catalogue)
        return source;
    for (const PluralTranslation& t : catalogue->plurals)
        if (t.context == context && t.source == source && !t.forms.empty()) {
            const std::size_t form = pluralForm(catalogue->language, n);
            // A catalogue with fewer forms than the rule expects gives its last one. The
            // subtraction cannot wrap, as entries without forms were passed over above.
            return t.forms[std::min(form, t.forms.size() - 1)];
        }
    return source;
}

std::size_t pluralForm(std::u16string_view tag, unsigned long n) {
    // The rules of Qt Linguist (and so of the compiled translations), for the
    // languages whose rule is not English's.
    const std::u16string language = languageOf(tag);
    const auto in = [&language](std::initializer_list<std::u16string_view> languages) {
        return std::find(languages.begin(), languages.end(), language) != languages.end();
    };
    const unsigned long tens = n % 100;
    const unsigned long ones = n % 10;
    if (in({u"fa", u"id", u"ms", u"tr", u"ja", u"ko", u"zh", u"th", u"vi", u"hu", u"tt"}))
        return 0; // one form whatever the number
    if (in({u"fr", u"pt"}))
        return n <= 1 ? 0 : 1;
    if (language == u"ar") {
        // Here the number is itself the index. Beyond it the last two digits decide: 103 gives 3,
        // 111 gives 4 and 102 gives 5.
        if (n <= 2)
            return n; // none, one, two
        if (tens >= 3 && tens <= 10)
            return 3;              // a few
        return tens >= 11 ? 4 : 5; // many; 100, 101, 102, 200...
    }
    if (in({u"ru", u"uk", u"bs", u"hr", u"sr"})) {
        // 21 takes the first form, 22 the second; 11 to 14 take the third despite their last
        // digit.
        if (ones == 1 && tens != 11)
            return 0;
        return ones >= 2 && ones <= 4 && (tens < 10 || tens > 19) ? 1 : 2;
    }
    if (language == u"pl") {
        // Only 1 itself is singular here, so 21 takes the third form, while 22 takes the second.
        if (n == 1)
            return 0;
        return ones >= 2 && ones <= 4 && (tens < 10 || tens > 19) ? 1 : 2;
    }
    if (in({u"cs", u"sk"}))
        return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2;
    return n == 1 ? 0 : 1;
}

bool writtenRightToLeft(std::u16string_view tag) {
    // Arabic, Persian, Hebrew, Urdu, Pashto, Sindhi, Uyghur, Kurdish (Sorani),
    // Divehi, Yiddish.
    static constexpr std::array<std::u16string_view, 11> kRightToLeft{
        u"ar", u"fa", u"he", u"iw", u"ur", u"ps", u"sd", u"ug", u"ckb", u"dv", u"yi"};
    const std::u16string language = languageOf(tag);
    return std::find(kRightToLeft.begin(), kRightToLeft.end(), language) != kRightToLeft.end();
}

LanguageChoice languageChoiceFor(std::span<const Catalogue> catalogues, std::u16string_view tag) {
    const Catalogue* catalogue = catalogueFor(catalogues, tag);
    const Catalogue* english = catalogueFor(catalogues, u"en");
    // Compares addresses, which works because both searches go through the same catalogues.
    // English is dropped as a translation but still serves for counting, where it may be null if
    // no English catalogue exists.
    if (catalogue == english)
        catalogue = nullptr;
    return {catalogue, catalogue ? catalogue : english, writtenRightToLeft(tag)};
}

} // namespace elnuv
