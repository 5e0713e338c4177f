#include "translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using elnuv::Catalogue;

const Catalogue* catalogue(std::u16string_view tag) {
    return elnuv::catalogueFor(elnuv::translationCatalogues(), tag);
}

std::string languageOf(const Catalogue* found) {
    if (!found)
        return "none";
    const std::u16string_view name = found->language;
    return {name.begin(), name.end()};
}

TEST(Translations, TheTableHoldsEachFinishedTextAsWritten) {
    const Catalogue* arabic = catalogue(u"ar");
    ASSERT_NE(arabic, nullptr);
    const struct {
        const char16_t* context;
        const char16_t* source;
        std::u16string_view shown;
    } cases[] = {
        {u"TForm1", u"Exit", u"خروج"},
        // Entities, quotes, a backslash and what could read as a trigraph.
        {u"TForm1", u"Settings && About", u"الإعدادات && \"حول\" \\ ?\?= ؟"},
        // A line break, and a character beyond 16 bits.
        {u"TForm1", u"Two\nlines", u"سطران\n😀"},
        // Unfinished yet written: shown, as Qt's own tools do.
        {u"TForm1", u"Being checked", u"قيد المراجعة"},
        // Left out: empty, vanished; plural forms are a table of their own.
        // English is shown.
        {u"TForm1", u"Not yet", u"Not yet"},
        {u"TForm1", u"Gone", u"Gone"},
        {u"TForm1", u"%n minutes", u"%n minutes"},
        // The same source in another window has its own text.
        {u"TForm3", u"Exit", u"إغلاق"},
        {u"TForm2", u"Exit", u"Exit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elnuv::translate(arabic, c.context, c.source), c.shown)
            << std::string(c.source, c.source + 4);
    // The first of a repeated message counts.
    int exits = 0;
    for (const auto& t : arabic->texts)
        exits +=
            std::u16string_view(t.context) == u"TForm1" && std::u16string_view(t.source) == u"Exit";
    EXPECT_EQ(exits, 1);
    // Without a catalogue, or without the text, the English source itself.
    const char16_t* missing = u"Not in the table";
    EXPECT_EQ(elnuv::translate(arabic, u"TForm1", missing).data(), missing);
    EXPECT_EQ(elnuv::translate(nullptr, u"TForm1", u"Exit"), u"Exit");

    EXPECT_EQ(elnuv::translateFromAnyContext(arabic, u"Being checked"), u"قيد المراجعة");
    EXPECT_EQ(elnuv::translateFromAnyContext(arabic, u"Nowhere"), u"Nowhere");
    EXPECT_EQ(elnuv::translateFromAnyContext(nullptr, u"Exit"), u"Exit");
}

TEST(Translations, ACountedTextTakesTheFormOfItsNumber) {
    const Catalogue* arabic = catalogue(u"ar");
    ASSERT_NE(arabic, nullptr);
    const struct {
        unsigned long n;
        std::u16string_view shown;
    } cases[] = {
        {0, u"لا دقائق"},    {1, u"دقيقة"},   {2, u"دقيقتان"}, {3, u"دقائق"},
        {10, u"دقائق"},      {11, u"دقيقةً"},  {99, u"دقيقةً"},  {100, u"مئة دقيقة"},
        {102, u"مئة دقيقة"}, {103, u"دقائق"}, {111, u"دقيقةً"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elnuv::translatePlural(arabic, u"TForm1", u"%n minutes", c.n), c.shown) << c.n;
    // A form left empty leaves the whole message out; so does a missing one.
    EXPECT_EQ(elnuv::translatePlural(arabic, u"TForm1", u"%n hours", 1), u"%n hours");
    EXPECT_EQ(elnuv::translatePlural(arabic, u"TForm3", u"%n minutes", 1), u"%n minutes");
    EXPECT_EQ(elnuv::translatePlural(nullptr, u"TForm1", u"%n minutes", 1), u"%n minutes");
}

TEST(Translations, EachLanguageCountsByItsOwnRule) {
    // Qt Linguist's rules: the forms a translator fills in, in its order.
    const struct {
        std::u16string_view tag;
        std::vector<std::size_t> forms; // for 0, 1, 2, 3, 5, 11, 21, 22, 101, 112
    } cases[] = {
        {u"en_GB", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {u"ur-PK", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {u"bn", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {u"fr-SN", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {u"tr", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"fa-IR", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"id", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"ms_MY.UTF-8", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"ar-EG", {0, 1, 2, 3, 3, 4, 4, 4, 5, 4}},
        {u"ru", {2, 0, 1, 1, 2, 2, 0, 1, 0, 2}},
        {u"pl", {2, 0, 1, 1, 2, 2, 2, 1, 2, 2}},
        {u"cs", {2, 0, 1, 1, 2, 2, 2, 2, 2, 2}},
        // A language not known here counts as English does.
        {u"xx", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    const unsigned long numbers[] = {0, 1, 2, 3, 5, 11, 21, 22, 101, 112};
    for (const auto& c : cases) {
        std::vector<std::size_t> forms;
        for (const unsigned long n : numbers)
            forms.push_back(elnuv::pluralForm(c.tag, n));
        EXPECT_EQ(forms, c.forms) << std::string(c.tag.begin(), c.tag.end());
    }
}

TEST(Translations, TheUsersLanguageFindsItsCatalogue) {
    const struct {
        std::u16string_view tag;
        const char* found;
    } cases[] = {
        {u"ar", "ar"},          {u"ar-SA", "ar"},    {u"ar_EG.UTF-8", "ar"},   {u"AR-eg", "ar"},
        {u"ar_EG@latin", "ar"}, {u"pt-BR", "pt_BR"}, {u"pt_br.utf8", "pt_BR"}, {u"pt-PT", "pt"},
        {u"pt", "pt"},          {u"en-US", "none"},  {u"C", "none"},           {u"C.UTF-8", "none"},
        {u"", "none"},          {u"-SA", "none"},    {u"arabic", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageOf(catalogue(c.tag)), c.found) << std::string(c.tag.begin(), c.tag.end());
}

TEST(Translations, EnglishShowsTheTextsAsWrittenAndCountsInEnglish) {
    // English's catalogue with its plural forms only, beside a language's own.
    static constexpr const char16_t* kForms[] = {u"minute", u"minutes"};
    static const elnuv::PluralTranslation kPlurals[] = {{u"TForm3", u"minutes", kForms}};
    static const elnuv::Translation kTexts[] = {{u"TForm1", u"Exit", u"خروج"}};
    const Catalogue catalogues[] = {{u"en", {}, kPlurals}, {u"ar", kTexts}};
    const Catalogue* english = &catalogues[0];
    const Catalogue* arabic = &catalogues[1];
    const struct {
        std::u16string_view tag;
        const Catalogue* catalogue;
        const Catalogue* counting;
        bool rightToLeft;
    } cases[] = {
        {u"ar-SA", arabic, arabic, true},
        {u"en-GB", nullptr, english, false},
        {u"fa-IR", nullptr, english, true}, // no catalogue, yet written right to left
        {u"", nullptr, english, false},
    };
    for (const auto& c : cases) {
        const elnuv::LanguageChoice choice = elnuv::languageChoiceFor(catalogues, c.tag);
        const std::string tag(c.tag.begin(), c.tag.end());
        EXPECT_EQ(choice.catalogue, c.catalogue) << tag;
        EXPECT_EQ(choice.counting, c.counting) << tag;
        EXPECT_EQ(choice.rightToLeft, c.rightToLeft) << tag;
    }
    // Without an English catalogue nothing counts but a language's own.
    EXPECT_EQ(elnuv::languageChoiceFor(std::span(catalogues).subspan(1), u"en").counting, nullptr);
}

TEST(Translations, OnlyRightToLeftScriptsMirror) {
    for (const std::u16string_view tag : {u"ar", u"ar-SA", u"fa_IR.UTF-8", u"he", u"ur-PK"})
        EXPECT_TRUE(elnuv::writtenRightToLeft(tag)) << std::string(tag.begin(), tag.end());
    for (const std::u16string_view tag : {u"en-US", u"fr", u"C", u"", u"arn", u"tr"})
        EXPECT_FALSE(elnuv::writtenRightToLeft(tag)) << std::string(tag.begin(), tag.end());
}

} // namespace
