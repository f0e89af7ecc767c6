// SPDX-License-Identifier: GPL-3.0-or-later
// FileManager: the controller of the file manager screen ("filemanager"). It lists the text files
// of the trainer's folder, opens one for the key screen (open mode) or saves the key screen's text
// under a typed name, asking before it replaces a file (save mode). VarsINI::setSave picks the mode
// when the screen starts; every way out loads "key".
//
// Beyond the bare screen it checks a typed name before anything is written, saves through a
// temporary file so that a failure never loses the old one, refuses files that are not texts or
// too large to open, and shows every file-system failure on the screen, which stays usable.
//
// Wiring the scene must do (FileManager connects nothing itself):
//   BtCc and the save controls' cancel button -> cancelLoad (Escape does the same by itself)
//   the save button -> saveFile; the overwrite question's confirm -> overWriteFile, its
//   refusal -> keepOldFile
//   inpField onValueChanged -> EditName
//   filePrefab makes entries whose click calls FileScript::OnClick, rowPrefab their drawn rows;
//   fileList is the list holding them, whose onViewChanged -> drawRowsInView
// Every pointer may be null where a test scene has no such widget.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/scene/Component.h"
#include "files/FileScript.h"
#include "files/TextFileStore.h"
#include "texts/FileManagerTexts.h"

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
class ScrollList;
class Text;
}  // namespace engine

namespace quorix {

class FolderListing;

class FileManager : public engine::Component {
public:
    ~FileManager() override;

    // Sets instance (the controller has been created).
    void awake() override;
    // The screen's start-up: LoadAvatarsList.
    void start() override;
    // Escape (Android's back) is the close control, in both modes.
    void update() override;
    // Acts on Escape only: nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

    // ---- Operations -----------------------------------------------------------------------
    void LoadAvatarsList();
    // The notice, the close label, the overwrite question and the screen's own labels in the
    // current text set.
    void Translate();
    // The entry at this position of files was chosen.
    void SelectAvatar(std::int32_t index);
    void cancelLoad();
    void EditName();
    void saveFile();
    void overWriteFile();
    // The refusal of the overwrite question: nothing is written and the save controls return.
    void keepOldFile();
    // The list's view changed: the entries in view and a few beyond get drawn rows, taken from
    // entries that left it (made only while too few are free).
    void drawRowsInView();
    // Entries drawn beyond the view on either side, so a step of scrolling finds them ready.
    static constexpr int kRowsBeyond = 3;

    // ---- Scene-wired ------------------------------------------------------------------------
    engine::SceneObject* fileListPan = nullptr;      // the file list panel
    engine::SceneObject* fileContent = nullptr;      // the list's content: entries are its children
    FilePrefab filePrefab;                           // template of one entry
    FileRowPrefab rowPrefab;                         // template of one entry's drawn row
    engine::ScrollList* fileList = nullptr;          // the list whose content is fileContent
    TextFileStore dirInfo;                           // the folder in use
    std::vector<TextFileInfo> files;                 // the listed files, in list order
    std::vector<engine::SceneObject*> instanceObjs;  // their entries, same order and length
    inline static FileManager* instance = nullptr;   // the controller of the screen now shown
    engine::Text* Title = nullptr;
    engine::InputField* inpField = nullptr;   // file name without extension (save mode)
    engine::SceneObject* emptyDir = nullptr;  // notice: the test file was written
    engine::Text* emptyText = nullptr;
    engine::SceneObject* saveObj = nullptr;  // save-mode controls
    engine::SceneObject* overObj = nullptr;  // the overwrite question
    engine::Button* BtCc = nullptr;          // close button (open mode)
    engine::Image* TitleIMG = nullptr;
    engine::Text* btCcText = nullptr;
    engine::Text* overText = nullptr;

    // The screen's own widgets.
    engine::SceneObject* messageObj = nullptr;  // a failure or a refused name, until the next action
    engine::Text* messageText = nullptr;
    engine::Text* hintText = nullptr;             // what to do in this mode
    engine::SceneObject* listEmptyObj = nullptr;  // shown in place of an empty list
    engine::Text* listEmptyText = nullptr;
    engine::Text* saveText = nullptr;  // labels of the save controls and the question
    engine::Text* cancelText = nullptr;
    engine::Text* overYesText = nullptr;
    engine::Text* overNoText = nullptr;
    engine::Text* namePlaceholder = nullptr;
    engine::Text* overNameText = nullptr;  // the name the overwrite question is about

private:
    TextSet textSet() const;
    // The name in inpField, without extension.
    std::string typedName() const;
    // The save-mode title: prefix, folder, "/", the typed name, ".txt".
    std::string savingTitle() const;
    void showMessage(const std::string& text);
    void hideMessage();
    // A failure's sentence with the reason the system gave.
    std::string failure(FileManagerTexts::Id id, std::error_code error) const;
    std::string readProblem(const TextRead& read) const;
    // Shows why the typed name cannot be used; false when it can.
    bool refuseTypedName();
    // Writes VarsINI::file under the typed name; on failure says why and gives the save controls
    // back.
    bool writeTarget();
    void leaveSaved();
    void createEntries(FolderListing& listing);
    // Every row leaves its entry (the entries are made afresh).
    void releaseRows();

    std::vector<FileScript*> entries_;  // the entries' scripts, as instanceObjs
    std::vector<std::unique_ptr<FileRow>> rows_;
};

}  // namespace quorix
