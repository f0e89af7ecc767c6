// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the file manager screen. Layout in canvas units (1200 x 2600, origin at the centre, y up):
//
//   y  1260 ┌ header: icon, title (mode and folder) ─────────────────────┐
//      1030 │ hint line / empty-folder notice                           │
//       850 ├ list of files (name, size, first words) ──────────────────┤
//           │                                                           │
//           │                       [message bar]                       │
//  -960/-780├───────────────────────────────────────────────────────────┤
//           │ open: Close          save: name field .txt, Cancel  Save  │
//     -1155 └───────────────────────────────────────────────────────────┘
// The list reaches lower in open mode, where no name field stands under it. The overwrite
// question covers the whole screen, so nothing under it takes a press while it is open.
#include "scenes/FileManagerScene.h"

#include <algorithm>
#include <string>

#include "files/FileManager.h"
#include "files/FileScript.h"
#include "scenes/SceneKit.h"
#include "state/VarsINI.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kListTop = 850;
constexpr float kListBottomOpen = -960, kListBottomSave = -780;
constexpr float kButtonsY = -1080, kFieldY = -880;
constexpr Vec2 kEntrySize{1090, 196};

constexpr Color kNoticeBack{24, 42, 70, 255};
constexpr Color kMessageBack{78, 30, 32, 250};
constexpr Color kMessageText{255, 228, 225, 255};
constexpr Color kDialogShade{0, 0, 0, 170};
constexpr Color kProblem{255, 128, 118, 255};

// A decoration: drawn, never hit, so a press goes to the control it lies on.
Image& deco(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
            Image::Shape shape = Image::Shape::RoundedRect, float radius = 0) {
    Image& img = kit::makeImage(parent, name, pos, size, color, shape, radius);
    img.setRaycastTarget(false);
    return img;
}

// A page with a folded corner and lines of text, the screen's emblem.
void pageIcon(SceneObject& parent, const std::string& name, Vec2 pos, float scale, Color paper, Color ink) {
    SceneObject& icon = kit::makeObject(parent, name, pos, {80 * scale, 100 * scale});
    deco(icon, "Page", {0, 0}, {80 * scale, 100 * scale}, paper, Image::Shape::RoundedRect, 10 * scale);
    deco(icon, "Fold", {28 * scale, 38 * scale}, {24 * scale, 24 * scale}, withAlpha(ink, 90),
         Image::Shape::RoundedRect, 4 * scale);
    for (int i = 0; i < 3; ++i) {
        const float width = (i == 2 ? 32.0f : 48.0f) * scale;
        deco(icon, "Line" + std::to_string(i), {-(48 * scale - width) / 2 - 4 * scale, (8 - 20.0f * i) * scale},
             {width, 7 * scale}, ink, Image::Shape::RoundedRect, 3 * scale);
    }
}

// One list entry: a button the size of a row, which takes the press wherever the row is drawn.
// What it shows (the background the button shades, the page emblem, the name, the size and the
// first words) is its drawn row, made by makeRow and given to the entries in view.
FileScript& makeEntry(SceneObject& content) {
    SceneObject& o = build::makeObject(content, "FileEntry", {0, 0}, kEntrySize);
    Button& button = o.addComponent<Button>();
    button.setColors(build::shadedBlock());
    FileScript& entry = o.addComponent<FileScript>();
    entry.textColor = theme::textDim;
    entry.problemColor = kProblem;
    button.onClick.connect([&entry] { entry.OnClick(); });
    return entry;
}

FileRow makeRow(SceneObject& entry) {
    SceneObject& o = build::makeObject(entry, "Row", {0, 0}, kEntrySize);
    Image& back = o.addComponent<Image>();
    back.setColor(theme::surfaceRaised);
    back.setShape(Image::Shape::RoundedRect);
    back.setCornerRadius(std::min(kEntrySize.x, kEntrySize.y) * 0.3f);
    // The press goes to the entry under the row.
    back.setRaycastTarget(false);
    pageIcon(o, "Icon", {-470, 0}, 0.9f, theme::accent, theme::surfaceRaised);
    FileRow row;
    row.object = &o;
    row.background = &back;
    row.name = &kit::makeText(o, "fileNameText", {-35, 48}, {770, 70}, "", 42, theme::text, TextAnchor::MiddleLeft);
    row.size = &kit::makeText(o, "sizeText", {430, 48}, {180, 60}, "", 30, theme::textDim, TextAnchor::MiddleRight);
    row.preview = &kit::makeText(o, "FileText", {40, -36}, {920, 92}, "", 30, theme::textDim, TextAnchor::UpperLeft);
    return row;
}

void buildHeader(SceneObject& canvas, FileManager& fm) {
    Panel& bar = kit::makePanel(canvas, "TitleIMG", {0, 1160}, {1140, 200}, theme::surface, 36);
    bar.setRaycastTarget(false);
    fm.TitleIMG = &bar;
    pageIcon(bar.object(), "Emblem", {-480, 0}, 1.25f, theme::accent, theme::surface);
    Text& title =
        kit::makeText(bar.object(), "Title", {70, 0}, {940, 176}, "", 44, theme::text, TextAnchor::MiddleLeft);
    title.setBestFit(true);
    title.setResizeTextMinSize(24);
    title.setResizeTextMaxSize(46);
    fm.Title = &title;
}

void buildHintAndNotice(SceneObject& canvas, FileManager& fm) {
    fm.hintText = &kit::makeText(canvas, "Hint", {0, 955}, {1100, 120}, "", 36, theme::textDim);
    fm.hintText->setBestFit(true);
    fm.hintText->setResizeTextMinSize(22);
    fm.hintText->setResizeTextMaxSize(36);

    Panel& notice = kit::makePanel(canvas, "emptyDir", {0, 955}, {1140, 170}, kNoticeBack, 28);
    notice.setRaycastTarget(false);
    deco(notice.object(), "Stripe", {-548, 0}, {12, 124}, theme::info, Image::Shape::RoundedRect, 6);
    Text& text =
        kit::makeText(notice.object(), "emptyText", {15, 0}, {1070, 150}, "", 32, theme::text, TextAnchor::MiddleLeft);
    text.setBestFit(true);
    text.setResizeTextMinSize(20);
    text.setResizeTextMaxSize(32);
    fm.emptyDir = &notice.object();
    fm.emptyText = &text;
}

void buildList(SceneObject& canvas, FileManager& fm, float bottom) {
    const float height = kListTop - bottom;
    Panel& panel =
        kit::makePanel(canvas, "fileListPan", {0, (kListTop + bottom) / 2}, {1140, height}, theme::surface, 36);
    ScrollList& list = kit::makeScrollList(panel.object(), "List", {0, 0}, {kEntrySize.x, height - 50}, 14);
    fm.fileListPan = &panel.object();
    fm.fileContent = &list.content();
    fm.filePrefab = [](SceneObject& content) -> FileScript& { return makeEntry(content); };
    fm.rowPrefab = [](SceneObject& entry) { return makeRow(entry); };
    fm.fileList = &list;
    list.onViewChanged.connect([&fm] { fm.drawRowsInView(); });

    SceneObject& empty = kit::makeObject(panel.object(), "ListEmpty", {0, 0}, {1000, 400});
    pageIcon(empty, "EmptyIcon", {0, 90}, 1.6f, theme::outline, theme::surface);
    fm.listEmptyText = &kit::makeText(empty, "ListEmptyText", {0, -70}, {1000, 90}, "", 38, theme::textDim);
    fm.listEmptyObj = &empty;
}

void buildOpenControls(SceneObject& canvas, FileManager& fm) {
    Button& close = kit::makeButton(canvas, "BtCc", {0, kButtonsY}, {700, 150}, "", 48);
    close.onClick.connect([&fm] { fm.cancelLoad(); });
    fm.BtCc = &close;
    fm.btCcText = &kit::buttonLabel(close);
}

void buildSaveControls(SceneObject& canvas, FileManager& fm) {
    SceneObject& controls = kit::makeObject(canvas, "saveObj", {0, 0}, {0, 0});
    fm.saveObj = &controls;
    InputField& field = kit::makeInputField(controls, "inpField", {-95, kFieldY}, {950, 130}, "", 44);
    field.onValueChanged.connect([&fm](const std::string&) { fm.EditName(); });
    fm.inpField = &field;
    fm.namePlaceholder = field.placeholder();
    kit::makeText(controls, "Extension", {480, kFieldY}, {180, 130}, ".txt", 44, theme::textDim,
                  TextAnchor::MiddleLeft);

    Button& cancel = kit::makeButton(controls, "Cancel", {-288, kButtonsY}, {540, 150}, "", 46);
    cancel.onClick.connect([&fm] { fm.cancelLoad(); });
    fm.cancelText = &kit::buttonLabel(cancel);
    Button& save = kit::makeButton(controls, "Save", {288, kButtonsY}, {540, 150}, "", 46, theme::accent, theme::black);
    save.onClick.connect([&fm] { fm.saveFile(); });
    fm.saveText = &kit::buttonLabel(save);
}

void buildMessage(SceneObject& canvas, FileManager& fm, float listBottom) {
    // A press on the bar dismisses it.
    Button& bar = kit::makeButton(canvas, "Message", {0, listBottom + 115}, {1100, 190}, "", 32, kMessageBack);
    SceneObject& o = bar.object();
    o.getComponent<Image>()->setCornerRadius(28);
    Text& label = kit::buttonLabel(bar);
    label.object().localPosition = {12, 0, 0};
    label.object().size = {1030, 170};
    label.setColor(kMessageText);
    label.setAlignment(TextAnchor::MiddleLeft);
    label.setBestFit(true);
    label.setResizeTextMinSize(20);
    label.setResizeTextMaxSize(32);
    deco(o, "Stripe", {-528, 0}, {12, 140}, theme::danger, Image::Shape::RoundedRect, 6);
    bar.onClick.connect([&o] { o.setActive(false); });
    fm.messageObj = &o;
    fm.messageText = &label;
}

void buildOverwriteQuestion(SceneObject& canvas, FileManager& fm) {
    Image& shade = kit::makeImage(canvas, "overObj", {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, kDialogShade,
                                  Image::Shape::Rect);
    SceneObject& o = shade.object();
    Panel& dialog = kit::makePanel(o, "Dialog", {0, 40}, {1060, 700}, theme::surfaceRaised, 40);
    SceneObject& d = dialog.object();
    deco(d, "Badge", {0, 240}, {130, 130}, theme::accent, Image::Shape::Circle);
    kit::makeText(d, "BadgeMark", {0, 240}, {130, 130}, "!", 90, theme::black);
    Text& question = kit::makeText(d, "overText", {0, 70}, {960, 170}, "", 46, theme::text);
    question.setBestFit(true);
    question.setResizeTextMinSize(26);
    question.setResizeTextMaxSize(46);
    fm.overText = &question;
    Text& target = kit::makeText(d, "overName", {0, -60}, {960, 64}, "", 36, theme::accent);
    target.setBestFit(true);
    target.setResizeTextMinSize(20);
    target.setResizeTextMaxSize(36);
    fm.overNameText = &target;

    Button& keep = kit::makeButton(d, "Keep", {-245, -240}, {450, 140}, "", 40, theme::surface);
    keep.onClick.connect([&fm] { fm.keepOldFile(); });
    fm.overNoText = &kit::buttonLabel(keep);
    Button& overwrite = kit::makeButton(d, "Overwrite", {245, -240}, {450, 140}, "", 40, theme::danger, theme::text);
    overwrite.onClick.connect([&fm] { fm.overWriteFile(); });
    fm.overYesText = &kit::buttonLabel(overwrite);
    fm.overObj = &o;
}

}  // namespace

void buildFileManagerScene(Scene& scene) {
    SceneObject& canvas = kit::makeCanvas(scene);
    FileManager& fm = canvas.addComponent<FileManager>();
    // The mode only changes when the screen is left, so the layout can follow it.
    const float listBottom = VarsINI::setSave ? kListBottomSave : kListBottomOpen;
    buildHeader(canvas, fm);
    buildHintAndNotice(canvas, fm);
    buildList(canvas, fm, listBottom);
    buildOpenControls(canvas, fm);
    buildSaveControls(canvas, fm);
    buildMessage(canvas, fm, listBottom);
    buildOverwriteQuestion(canvas, fm);
}

}  // namespace quorix
