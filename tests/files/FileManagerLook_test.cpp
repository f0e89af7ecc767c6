// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager as laid out: in each mode the controls shown stand on the canvas without
// covering one another, every text fits its box, and the screen's texts follow the device's
// language. With QUORIX_SCREENSHOT_DIR set, it also saves screenshots of the screen's states for
// a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

#include "FilesFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ScrollList.h"
#include "scenes/SceneKit.h"

using namespace quorix;

namespace filestest {
namespace {

using engine::SceneObject;
using engine::Vec2;

// The comparisons are strict, so boxes that only share an edge count as apart: with x ranges 0 to
// 10 and 10 to 20, o.minX < maxX is 10 < 10 and fails.
struct Bounds {
    float minX, minY, maxX, maxY;
    bool overlaps(const Bounds& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

// Two opposite corners give the whole box of an object that is only moved, scaled or mirrored.
// Taking the minimum and maximum of both keeps the result in order even when a negative scale
// swaps them.
Bounds canvasBounds(const SceneObject& o) {
    const engine::Rect r = o.localRect();
    const engine::Affine2 m = o.localToWorld();
    // Starts inside out, so the first corner replaces all four bounds.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y + r.h}}) {
        // Back to canvas units, which the layout is written in.
        const Vec2 p = m.apply(corner);
        const Vec2 c{p.x / quorix::kit::kCanvasToWorld, p.y / quorix::kit::kCanvasToWorld};
        b = {std::min(b.minX, c.x), std::min(b.minY, c.y), std::max(b.maxX, c.x), std::max(b.maxY, c.y)};
    }
    return b;
}

struct FileManagerLook : FilesFixture {
    // One file for each kind of entry the list has to show: a text of two lines, one far too long
    // for a preview, a Cyrillic name, an empty file, binary data under a .txt name and a backup.
    void populate() {
        put("cq-practice.txt", "CQ CQ CQ DE 0Q0QQ 0Q0QQ K\nQRL? QRL? QTH MOSCOW NAME IVAN");
        put("long lines.txt", std::string(4000, 'E') + " end");
        put("привет.txt", "Привет, мир! Это текст для передачи.");
        put("empty.txt", "");
        // The length is given because the data holds zero bytes; built from the pointer alone, the
        // string would end after the first 8 of its 16 bytes.
        put("picture.txt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
        put("old lesson.bck", "PARIS PARIS PARIS");
    }

    // Does nothing when the variable is unset or empty, so an ordinary run writes no pictures. A
    // failed screenshot fails the test but lets it go on.
    void shoot(const std::string& name) {
        const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(host.screenshot(std::string(dir) + "/filemanager-" + name + ".png", error)) << error;
    }

    SceneObject& object(const char* name) {
        SceneObject* o = host.scene()->find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }

    // The shown controls, pairwise apart and on the canvas.
    void expectApart(const std::vector<const char*>& names) {
        // Filled in the order of names, so one index serves both when a failure is reported.
        std::vector<Bounds> boxes;
        for (const char* name : names) {
            SceneObject& o = object(name);
            EXPECT_TRUE(o.activeInHierarchy()) << name;
            const Bounds b = canvasBounds(o);
            // The canvas has its origin in the middle, so it reaches half its width and half its
            // height to either side.
            EXPECT_GE(b.minX, -quorix::kit::kCanvasWidth / 2) << name;
            EXPECT_LE(b.maxX, quorix::kit::kCanvasWidth / 2) << name;
            EXPECT_GE(b.minY, -quorix::kit::kCanvasHeight / 2) << name;
            EXPECT_LE(b.maxY, quorix::kit::kCanvasHeight / 2) << name;
            boxes.push_back(b);
        }
        // Starting j after i takes each pair once and never compares a box with itself; four
        // controls give six comparisons.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << names[i] << " covers " << names[j];
    }
};

TEST_F(FileManagerLook, OpenModeControlsStandApart) {
    populate();
    openScreen(false);
    expectApart({"TitleIMG", "Hint", "fileListPan", "BtCc"});
    EXPECT_FALSE(object("saveObj").activeInHierarchy());
    shoot("open");
}

TEST_F(FileManagerLook, SaveModeControlsStandApart) {
    populate();
    openScreen(true, "CQ CQ DE 0Q0QQ");
    // populate() has already written cq-practice.txt, so the press on Save further down brings up
    // the overwrite question instead of leaving the screen.
    typeName("cq-practice");
    expectApart({"TitleIMG", "Hint", "fileListPan", "inpField", "Extension", "Cancel", "Save"});
    EXPECT_FALSE(object("BtCc").activeInHierarchy());
    shoot("save");
    press(button("Save"));
    EXPECT_TRUE(shown(fm().overObj));
    shoot("overwrite");
}

TEST_F(FileManagerLook, TheNoticeAndTheMessageAreShown) {
    // Nothing has been put in the folder, and that is what brings up the notice in open mode.
    openScreen(false);
    EXPECT_TRUE(shown(fm().emptyDir));
    shoot("empty-folder");

    openScreen(true, "text");
    // The slash makes the name one that is refused, so Save answers with a message and the screen
    // stays for the screenshot.
    typeName("a/b");
    press(button("Save"));
    EXPECT_TRUE(messageShown());
    shoot("refused-name");
}

TEST_F(FileManagerLook, ALongListDrawsOnlyTheEntriesInViewAndScrollsToTheRest) {
    for (int i = 0; i < 60; ++i) put("f" + std::to_string(i) + ".txt", "text " + std::to_string(i));
    FileManager& m = openScreen(false);
    // Reads what was really drawn, not what the list holds. The previews read "text 0" and so on,
    // so the .txt ending picks out the entry names. It copies the names, so it has to be called
    // again after each change.
    const auto drawnNames = [&] {
        std::vector<std::string> names;
        for (const engine::DrawCommand& c : host.drawList().commands)
            if (const auto* t = std::get_if<engine::DrawText>(&c); t && t->utf8.ends_with(".txt"))
                names.push_back(t->utf8);
        return names;
    };
    // Taken from the list itself, so the test does not depend on how the 60 names are sorted. They
    // are copies and stay usable after the last press has left the screen.
    const std::string first = m.files.front().name, last = m.files.back().name;
    std::vector<std::string> names = drawnNames();
    // Far fewer than 60 names in the draw list shows that entries out of view are left out of it.
    EXPECT_LT(names.size(), 12u);
    EXPECT_NE(std::find(names.begin(), names.end(), first), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), last), names.end());

    engine::ScrollList& list = *object("List").getComponent<engine::ScrollList>();
    // The step after the new offset lets the screen draw again; before it, the draw list would
    // still hold the top of the list.
    list.setScrollOffset(list.maxScrollOffset());
    host.step();
    names = drawnNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), first), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), last), names.end());
    shoot("scrolled");

    // Cuts the number out of the name: "f59.txt" has 7 characters, so 2 are taken from position 1,
    // giving "text 59". For "f9.txt" it is 1 character, giving "text 9".
    const std::string expected = "text " + last.substr(1, last.size() - 5);
    // Entries stand in the order of m.files, so the last object belongs to the last name. The
    // press checks that an entry reached by scrolling opens its own file.
    press(*m.instanceObjs.back());
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(VarsINI::file, expected);
}

// Every text is drawn whole: each line a text is laid out in becomes one line of the draw list, in
// order, so with the blanks taken out (wrapping drops them at line ends) a text that lost lines to
// its box is missing from the draw list's text.
std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

TEST_F(FileManagerLook, EveryTextIsDrawnWholeInEveryLanguage) {
    for (const int language : {30, 38, 15, 21, 34, 14, 40, 22, 27, 3, 4, 10}) {
        SCOPED_TRACE(language);
        // Set before the screen opens, so the texts it fills in are in this round's language.
        host.platform().language = language;
        populate();
        FileManager& m = openScreen(true, "text");
        // The longest message, the notice and the question all at once.
        engine::fileFaultForTests = [](engine::FileStep step, const std::string&) {
            return step == engine::FileStep::Rename ? std::make_error_code(std::errc::read_only_file_system)
                                                    : std::error_code{};
        };
        typeName("a name that is long enough to need room");
        press(button("Save"));
        // The hook is global, so it is cleared before the assertion below, which can end the test
        // early, and before the next language writes its files.
        engine::fileFaultForTests = nullptr;
        ASSERT_TRUE(messageShown());
        if (language == 30) shoot("russian-save-failed");
        if (language == 22) shoot("japanese-save-failed");
        // These objects belong to different states of the screen, so they are switched on by hand
        // to check all the texts in one drawing. No question was asked in this round, so the file
        // name in it is filled in by hand as well.
        m.overObj->setActive(true);
        m.overNameText->setText(m.inpField->text() + ".txt");
        m.emptyDir->setActive(true);
        m.listEmptyObj->setActive(true);
        m.BtCc->object().setActive(true);
        host.step();
        // The pieces are joined with nothing between them, so a wrapped text comes together again:
        // "Save file" drawn as "Save" and "file" becomes "Savefile", the same as the text without
        // its blanks.
        std::string drawn;
        for (const engine::DrawCommand& c : host.drawList().commands)
            if (const auto* t = std::get_if<engine::DrawText>(&c)) drawn += withoutBlanks(t->utf8);
        for (engine::Text* t : {m.Title, m.emptyText, m.btCcText, m.overText, m.saveText, m.cancelText, m.overYesText,
                                m.overNoText, m.messageText, m.hintText, m.listEmptyText, m.overNameText}) {
            SCOPED_TRACE(t->object().name());
            // Needed beside the search below, because an empty text is found in any string and
            // would pass unnoticed.
            EXPECT_FALSE(t->text().empty());
            EXPECT_NE(drawn.find(withoutBlanks(t->text())), std::string::npos) << t->text();
        }
    }
}

}  // namespace
}  // namespace filestest
