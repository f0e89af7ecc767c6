// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's texts follow the device's language, with English for every other language, and
// every text exists in all twelve sets.
#include <gtest/gtest.h>

#include "FilesFixture.h"

namespace filestest {
namespace {

using FileManagerTextsTest = FilesFixture;

TEST_F(FileManagerTextsTest, TheScreenSpeaksTheDeviceLanguage) {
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
        {40, "打开文件 - ", "关闭", nullptr},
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

TEST_F(FileManagerTextsTest, TheNoticeCarriesTheFolderExceptInChinese) {
    // The folder is empty here, so opening writes the test file and fills in the notice.
    host.platform().language = 40;
    FileManager& m = openScreen(false);
    EXPECT_EQ(m.emptyText->text(), "没有文本文件。 因此，编写了一个测试文件，现在可以打开该文件。");
    host.platform().language = 30;
    // The first opening left test.txt behind. Without removing it, the second opening would find a
    // text file and have no cause for a notice.
    fs::remove(folder() / "test.txt");
    FileManager& ru = openScreen(false);
    EXPECT_EQ(ru.emptyText->text(), "В каталоге - " + folder().string() +
                                        " Не было текстовых файлов. Поэтому был записан тестовый файл, который "
                                        "теперь можно открыть.");
}

TEST_F(FileManagerTextsTest, TheTitleKeepsTheDeviceLanguageWhileTheNameIsTyped) {
    host.platform().language = 30;
    FileManager& m = openScreen(true, "text");
    // The name field is still empty, so only the extension follows the folder.
    EXPECT_EQ(m.Title->text(), "Сохранить файл как - " + folder().string() + "/.txt");
    typeName("заметки");
    // Typing builds the title anew, and this must use the device's language again, not fall back
    // to English.
    EXPECT_EQ(m.Title->text(), "Сохранить файл как - " + folder().string() + "/заметки.txt");
}

// Walks the whole table, every row in every language, so a text added for some languages only is
// caught here. The traces name the row and the language that failed.
TEST_F(FileManagerTextsTest, EveryTextExistsInAllTwelveSets) {
    for (const auto& row : FileManagerTexts::table().rows()) {
        SCOPED_TRACE(row.id);
        for (const Language& language : kLanguages) {
            SCOPED_TRACE(language.name);
            const Cell& c = cellOf(row.cells, language.set);
            // An assertion, because the text read on the next line means something only in a cell
            // of this kind.
            ASSERT_EQ(c.kind(), Cell::Kind::Text);
            const std::string_view cell = c.text();
            EXPECT_NE(cell, "");
            const bool chinese = language.set == TextSet::ChineseSimplified;
            const bool hasFolder = cell.find("{folder}") != std::string_view::npos;
            const bool hasError = cell.find("{error}") != std::string_view::npos;
            // Compared both ways: the notice must hold {folder} outside Chinese, and a stray
            // {folder} in any other row fails too. The same goes for {error}, which belongs to one
            // row in all languages, Chinese included.
            EXPECT_EQ(hasFolder, row.id == FileManagerTexts::EmptyFolder && !chinese);
            EXPECT_EQ(hasError, row.id == FileManagerTexts::WhyOther);
        }
    }
}

// German puts a space between sentences; Japanese and Chinese put none, since their full stop
// brings its own room.
TEST_F(FileManagerTextsTest, AMessageJoinsItsSentencesAsTheLanguageWrites) {
    EXPECT_EQ(FileManagerTexts::joinSentences(TextSet::German, "Eins.", "Zwei."), "Eins. Zwei.");
    EXPECT_EQ(FileManagerTexts::joinSentences(TextSet::Japanese, "一。", "二。"), "一。二。");
    EXPECT_EQ(FileManagerTexts::joinSentences(TextSet::ChineseSimplified, "一。", "二。"), "一。二。");
    // The value is the placeholder itself, so a fill that searched its inserted text again would
    // never finish.
    EXPECT_EQ(FileManagerTexts::fill("a {x} b {x}", "x", "{x}"), "a {x} b {x}");
}

}  // namespace
}  // namespace filestest
