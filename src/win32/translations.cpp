#include "translations.h"

#include "translation.h"

#include <string>

namespace {

struct Language {
    std::wstring tag;
    elnuv::LanguageChoice shown;
};

std::u16string_view u16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

Language languageOf(std::wstring_view tag) {
    return {std::wstring(tag), elnuv::languageChoiceFor(elnuv::translationCatalogues(), u16(tag))};
}

// The user's interface language, as "ar-SA".
std::wstring userLanguageTag() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return {};
    return name;
}

Language& language() {
    static Language chosen = languageOf(userLanguageTag());
    return chosen;
}

} // namespace

const wchar_t* translated(const wchar_t* context, const wchar_t* source) {
    // Every text of the table, and every source, ends in a null.
    return reinterpret_cast<const wchar_t*>(
        elnuv::translate(language().shown.catalogue, u16(context), u16(source)).data());
}

std::wstring_view translatedFromAnyWindow(std::wstring_view source) {
    const std::u16string_view text =
        elnuv::translateFromAnyContext(language().shown.catalogue, u16(source));
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

const wchar_t* translatedForCount(const wchar_t* context, const wchar_t* source, unsigned long n) {
    return reinterpret_cast<const wchar_t*>(
        elnuv::translatePlural(language().shown.counting, u16(context), u16(source), n).data());
}

std::wstring numberDigits() {
    // As the locale itself writes them (not the user's overrides, which a
    // locale changed under the same account may leave behind): its own
    // digits everywhere, or in right-to-left text only ("context"), or 0 to 9.
    const wchar_t* locale = language().tag.c_str();
    DWORD substitution = 1;
    GetLocaleInfoEx(
        locale, LOCALE_IDIGITSUBSTITUTION | LOCALE_RETURN_NUMBER | LOCALE_NOUSEROVERRIDE,
        reinterpret_cast<wchar_t*>(&substitution), sizeof substitution / sizeof(wchar_t));
    wchar_t digits[11] = {};
    if ((substitution == 2 || (substitution == 0 && rightToLeft())) &&
        GetLocaleInfoEx(locale, LOCALE_SNATIVEDIGITS | LOCALE_NOUSEROVERRIDE, digits, 11) == 11)
        return digits;
    return L"0123456789";
}

bool translating() {
    return language().shown.catalogue != nullptr;
}

bool rightToLeft() {
    return language().shown.rightToLeft;
}

DWORD layoutExStyle() {
    return rightToLeft() ? WS_EX_LAYOUTRTL : 0;
}

UINT menuItemOrder() {
    // The menu is mirrored as a whole when shown (TPM_LAYOUTRTL). Not
    // MFT_RIGHTORDER, which orders submenus (the tray menu has none), and
    // with which Wine draws a popup menu's items with no height.
    return rightToLeft() ? MFT_RIGHTJUSTIFY : 0;
}

UINT messageBoxReading() {
    return rightToLeft() ? MB_RTLREADING | MB_RIGHT : 0;
}

void useLanguage(std::wstring_view tag) {
    language() = languageOf(tag);
}
