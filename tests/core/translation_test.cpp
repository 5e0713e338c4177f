#include "translation.h"

#include <gtest/gtest.h>

#include <string>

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
        // Left out: empty, vanished, plural forms. English is shown.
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

TEST(Translations, OnlyRightToLeftScriptsMirror) {
    for (const std::u16string_view tag : {u"ar", u"ar-SA", u"fa_IR.UTF-8", u"he", u"ur-PK"})
        EXPECT_TRUE(elnuv::writtenRightToLeft(tag)) << std::string(tag.begin(), tag.end());
    for (const std::u16string_view tag : {u"en-US", u"fr", u"C", u"", u"arn", u"tr"})
        EXPECT_FALSE(elnuv::writtenRightToLeft(tag)) << std::string(tag.begin(), tag.end());
}

} // namespace
