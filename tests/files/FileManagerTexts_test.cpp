// The screen's texts follow the device's language, with English for every other language, and
// every text exists in all twelve sets.
#include <gtest/gtest.h>

#include "FilesFixture.h"

namespace filestest {
namespace {

using FileManagerTexts = FilesFixture;

TEST_F(FileManagerTexts, TheScreenSpeaksTheDeviceLanguage) {
    const struct {
        int language;
        const char* openPrefix;
        const char* close;
        const char* question;
    } cases[] = {
        {30, "Открыть файл - ", "Закрыть", "Файл с таким именем уже существует! Перезаписать его?"},
        {14, "Fichier ouvert - ", "Fermer", "Un fichier du même nom existe déjà\u00A0! Réécrit dessus?"},
        {22, "ファイルを開く - ", "閉じる", nullptr},
        {15, "Datei öffnen - ", "Schließen", nullptr},
        {34, "Abrir documento - ", "Cerrar", nullptr},
        {40, "打开文件 - ", "關", nullptr},
        // Traditional Chinese, Chinese without a script and Portuguese have no set of their own.
        {41, "Open File - ", "Close", "A file with the same name already exists! Overwrite it?"},
        {6, "Open File - ", "Close", nullptr},
        {42, "Open File - ", "Close", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        host.platform().language = c.language;
        put("a.txt", "a");
        FileManager& m = openScreen(false);
        EXPECT_EQ(m.Title->text(), c.openPrefix + folder().string());
        EXPECT_EQ(m.btCcText->text(), c.close);
        if (c.question) {
            EXPECT_EQ(m.overText->text(), c.question);
        }
    }
}

TEST_F(FileManagerTexts, TheNoticeCarriesTheFolderExceptInChinese) {
    host.platform().language = 40;
    FileManager& m = openScreen(false);
    EXPECT_EQ(m.emptyText->text(), "没有文本文件。 因此，编写了一个测试文件，现在可以打开该文件。");
    host.platform().language = 30;
    fs::remove(folder() / "test.txt");
    FileManager& ru = openScreen(false);
    EXPECT_EQ(ru.emptyText->text(), "В каталоге - " + folder().string() +
                                        " Не было текстовых файлов. Поэтому был записан тестовый файл, который "
                                        "теперь можно открыть.");
}

TEST_F(FileManagerTexts, TheTitleKeepsTheDeviceLanguageWhileTheNameIsTyped) {
    host.platform().language = 30;
    FileManager& m = openScreen(true, "text");
    EXPECT_EQ(m.Title->text(), "Сохранить файл как - " + folder().string() + "/.txt");
    typeName("заметки");
    EXPECT_EQ(m.Title->text(), "Сохранить файл как - " + folder().string() + "/заметки.txt");
}

TEST_F(FileManagerTexts, EveryTextExistsInAllTwelveSets) {
    for (const TextRow& row : fmtext::table().rows()) {
        SCOPED_TRACE(row.id);
        for (int s = 0; s < kTextSetCount; ++s) {
            SCOPED_TRACE(textSetName(static_cast<TextSet>(s)));
            const char* cell = row.cells[static_cast<std::size_t>(s)];
            ASSERT_NE(cell, nullptr);
            EXPECT_NE(std::string_view(cell), "");
            const std::string_view id = row.id;
            const bool chinese = static_cast<TextSet>(s) == TextSet::ChineseSimplified;
            const bool hasFolder = std::string_view(cell).find("{folder}") != std::string_view::npos;
            const bool hasError = std::string_view(cell).find("{error}") != std::string_view::npos;
            EXPECT_EQ(hasFolder, id == fmtext::kEmptyFolder && !chinese);
            EXPECT_EQ(hasError, id == fmtext::kWhyOther);
        }
    }
}

TEST_F(FileManagerTexts, AMessageJoinsItsSentencesAsTheLanguageWrites) {
    EXPECT_EQ(fmtext::joinSentences(TextSet::German, "Eins.", "Zwei."), "Eins. Zwei.");
    EXPECT_EQ(fmtext::joinSentences(TextSet::Japanese, "一。", "二。"), "一。二。");
    EXPECT_EQ(fmtext::joinSentences(TextSet::ChineseSimplified, "一。", "二。"), "一。二。");
    EXPECT_EQ(fmtext::fill("a {x} b {x}", "x", "{x}"), "a {x} b {x}");
}

}  // namespace
}  // namespace filestest
