// Every text of the bank has a Windows-1251 form and uses only the characters the
// exam uses: printable ASCII and the Russian alphabet.

#include "bank_texts.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

using bank_test::AllTexts;
using bank_test::BankText;

// True when the whole UTF-8 text has a Windows-1251 form: by Windows' own
// code page tables on Windows, by iconv elsewhere.
#ifdef _WIN32
bool ConvertsToCp1251(std::string_view text)
{
    const int size = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wideSize == 0)
        return text.empty();
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), wideSize);
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, nullptr, 0, nullptr, &usedDefault) >
               0 &&
           !usedDefault;
}
#else
bool ConvertsToCp1251(std::string_view text)
{
    const iconv_t converter = iconv_open("CP1251", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string input(text);
    std::string output(input.size() + 1, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
}
#endif

TEST(Encoding, ConverterRejectsWhatWindows1251Lacks)
{
    ASSERT_TRUE(ConvertsToCp1251("Вопрос 1: ёЁ \"\\"));
    EXPECT_FALSE(ConvertsToCp1251("中"));
    EXPECT_FALSE(ConvertsToCp1251("\xD0"));  // a cut UTF-8 sequence
}

TEST(Encoding, EveryTextConvertsToWindows1251)
{
    for (const BankText& text : AllTexts())
        EXPECT_TRUE(ConvertsToCp1251(text.text)) << text.where << ": " << text.text;
}

// Printable ASCII and the Russian alphabet only: no typographic quotes, dashes or
// non-breaking blanks, which Windows-1251 would carry but the exam never uses.
bool IsPlainRussianText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F)
            continue;
        if (i + 1 >= text.size())
            return false;
        const auto next = static_cast<unsigned char>(text[++i]);
        const unsigned codePoint = ((byte & 0x1Fu) << 6) | (next & 0x3Fu);
        const bool russian = (codePoint >= 0x410 && codePoint <= 0x44F) || codePoint == 0x401 || codePoint == 0x451;
        if ((byte & 0xE0u) != 0xC0u || (next & 0xC0u) != 0x80u || !russian)
            return false;
    }
    return true;
}

TEST(Encoding, TextsUseOnlyAsciiAndRussianLetters)
{
    EXPECT_FALSE(IsPlainRussianText("\u00AB\u0442\u0435\u043A\u0441\u0442\u00BB"));
    EXPECT_FALSE(IsPlainRussianText("\u0430 \u2014 \u0431"));
    for (const BankText& text : AllTexts())
        EXPECT_TRUE(IsPlainRussianText(text.text)) << text.where << ": " << text.text;
}

}  // namespace
