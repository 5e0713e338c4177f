#include "translation.h"

#include <algorithm>
#include <array>
#include <string>

namespace elnuv {

namespace {

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// "ar-SA", "ar_EG.UTF-8@latin" -> "ar_sa", "ar_eg": lower case, '_' between
// parts, without the code set or modifier.
std::u16string normalised(std::u16string_view tag) {
    tag = tag.substr(0, tag.find_first_of(u".@"));
    std::u16string out;
    out.reserve(tag.size());
    for (const char16_t c : tag)
        out.push_back(c == u'-' ? u'_' : lower(c));
    return out;
}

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
    if (catalogue)
        for (const Translation& t : catalogue->texts)
            if (t.source == source)
                return t.text;
    return source;
}

bool writtenRightToLeft(std::u16string_view tag) {
    // Arabic, Persian, Hebrew, Urdu, Pashto, Sindhi, Uyghur, Kurdish (Sorani),
    // Divehi, Yiddish.
    static constexpr std::array<std::u16string_view, 11> kRightToLeft{
        u"ar", u"fa", u"he", u"iw", u"ur", u"ps", u"sd", u"ug", u"ckb", u"dv", u"yi"};
    const std::u16string language = languageOf(tag);
    return std::find(kRightToLeft.begin(), kRightToLeft.end(), language) != kRightToLeft.end();
}

} // namespace elnuv
